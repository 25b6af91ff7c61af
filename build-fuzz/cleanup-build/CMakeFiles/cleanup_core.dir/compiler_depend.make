# Empty compiler generated dependencies file for cleanup_core.
# This may be replaced when dependencies are built.
