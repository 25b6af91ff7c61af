# Empty dependencies file for ostrel_client.
# This may be replaced when dependencies are built.
