# Empty dependencies file for ostrel_engine.
# This may be replaced when dependencies are built.
