# Empty compiler generated dependencies file for ostrel_renderer.
# This may be replaced when dependencies are built.
