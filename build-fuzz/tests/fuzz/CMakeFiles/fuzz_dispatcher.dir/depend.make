# Empty dependencies file for fuzz_dispatcher.
# This may be replaced when dependencies are built.
