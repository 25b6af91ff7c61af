# Empty compiler generated dependencies file for ostrel-renderer.
# This may be replaced when dependencies are built.
