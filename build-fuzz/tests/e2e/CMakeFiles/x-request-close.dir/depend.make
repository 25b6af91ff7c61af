# Empty dependencies file for x-request-close.
# This may be replaced when dependencies are built.
