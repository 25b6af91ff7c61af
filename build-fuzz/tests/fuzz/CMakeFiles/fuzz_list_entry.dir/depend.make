# Empty dependencies file for fuzz_list_entry.
# This may be replaced when dependencies are built.
