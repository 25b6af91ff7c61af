# Empty compiler generated dependencies file for ostrel_bridge_harness.
# This may be replaced when dependencies are built.
