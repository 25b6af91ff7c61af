# Empty dependencies file for ostrel_common.
# This may be replaced when dependencies are built.
