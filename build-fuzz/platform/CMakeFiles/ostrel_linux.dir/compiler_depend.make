# Empty compiler generated dependencies file for ostrel_linux.
# This may be replaced when dependencies are built.
