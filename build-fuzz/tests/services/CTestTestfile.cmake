# CMake generated Testfile for 
# Source directory: /work/wt/i10/tests/services
# Build directory: /work/wt/i10/build-fuzz/tests/services
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/i10/build-fuzz/tests/services/ostrel_services_tests[1]_include.cmake")
