# CMake generated Testfile for 
# Source directory: /work/wt/i10/tests/cleanup
# Build directory: /work/wt/i10/build-fuzz/tests/cleanup
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/i10/build-fuzz/tests/cleanup/cleanup_tests[1]_include.cmake")
