# Empty dependencies file for fuzz_javascript_literal.
# This may be replaced when dependencies are built.
