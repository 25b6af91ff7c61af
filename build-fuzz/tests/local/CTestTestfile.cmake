# CMake generated Testfile for 
# Source directory: /work/wt/i10/tests/local
# Build directory: /work/wt/i10/build-fuzz/tests/local
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/i10/build-fuzz/tests/local/ostrel_local_tests[1]_include.cmake")
