# Empty compiler generated dependencies file for ostrel_webprocess.
# This may be replaced when dependencies are built.
