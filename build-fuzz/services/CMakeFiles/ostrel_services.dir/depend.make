# Empty dependencies file for ostrel_services.
# This may be replaced when dependencies are built.
