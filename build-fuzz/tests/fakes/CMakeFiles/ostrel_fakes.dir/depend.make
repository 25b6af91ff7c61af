# Empty dependencies file for ostrel_fakes.
# This may be replaced when dependencies are built.
