# Empty dependencies file for ostrel_transport.
# This may be replaced when dependencies are built.
