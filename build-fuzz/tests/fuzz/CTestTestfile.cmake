# CMake generated Testfile for 
# Source directory: /work/wt/i10/tests/fuzz
# Build directory: /work/wt/i10/build-fuzz/tests/fuzz
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
