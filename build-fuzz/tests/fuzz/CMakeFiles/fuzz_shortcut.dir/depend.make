# Empty dependencies file for fuzz_shortcut.
# This may be replaced when dependencies are built.
