# Empty dependencies file for ostrel_dispatcher.
# This may be replaced when dependencies are built.
