# Empty dependencies file for ostrel_local.
# This may be replaced when dependencies are built.
