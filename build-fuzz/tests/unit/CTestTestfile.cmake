# CMake generated Testfile for 
# Source directory: /work/wt/i10/tests/unit
# Build directory: /work/wt/i10/build-fuzz/tests/unit
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/i10/build-fuzz/tests/unit/ostrel_unit_tests[1]_include.cmake")
