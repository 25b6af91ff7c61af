# Empty compiler generated dependencies file for fuzz_message_codec.
# This may be replaced when dependencies are built.
