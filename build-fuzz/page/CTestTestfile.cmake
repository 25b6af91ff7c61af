# CMake generated Testfile for 
# Source directory: /work/wt/i10/page
# Build directory: /work/wt/i10/build-fuzz/page
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
