# Empty dependencies file for ostrel_services_tests.
# This may be replaced when dependencies are built.
