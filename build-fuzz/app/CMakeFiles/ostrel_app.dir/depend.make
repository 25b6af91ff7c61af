# Empty dependencies file for ostrel_app.
# This may be replaced when dependencies are built.
