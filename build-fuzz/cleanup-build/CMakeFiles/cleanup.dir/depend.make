# Empty dependencies file for cleanup.
# This may be replaced when dependencies are built.
