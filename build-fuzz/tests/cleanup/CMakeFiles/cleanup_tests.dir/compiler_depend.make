# Empty compiler generated dependencies file for cleanup_tests.
# This may be replaced when dependencies are built.
