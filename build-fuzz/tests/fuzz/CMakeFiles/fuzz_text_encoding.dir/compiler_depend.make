# Empty compiler generated dependencies file for fuzz_text_encoding.
# This may be replaced when dependencies are built.
