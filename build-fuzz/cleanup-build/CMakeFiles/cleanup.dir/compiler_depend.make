# Empty compiler generated dependencies file for cleanup.
# This may be replaced when dependencies are built.
