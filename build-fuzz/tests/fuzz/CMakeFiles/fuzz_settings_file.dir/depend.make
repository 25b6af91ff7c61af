# Empty dependencies file for fuzz_settings_file.
# This may be replaced when dependencies are built.
