# CMake generated Testfile for 
# Source directory: /work/wt/i10
# Build directory: /work/wt/i10/build-fuzz
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("platform")
subdirs("common")
subdirs("client")
subdirs("local")
subdirs("app")
subdirs("dispatcher")
subdirs("renderer")
subdirs("page")
subdirs("cleanup-build")
subdirs("services")
subdirs("tests")
