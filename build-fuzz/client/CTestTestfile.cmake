# CMake generated Testfile for 
# Source directory: /work/wt/i10/client
# Build directory: /work/wt/i10/build-fuzz/client
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
