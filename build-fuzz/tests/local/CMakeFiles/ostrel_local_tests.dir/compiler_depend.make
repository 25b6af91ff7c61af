# Empty compiler generated dependencies file for ostrel_local_tests.
# This may be replaced when dependencies are built.
