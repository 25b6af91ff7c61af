# Empty compiler generated dependencies file for ostrel_gtk.
# This may be replaced when dependencies are built.
