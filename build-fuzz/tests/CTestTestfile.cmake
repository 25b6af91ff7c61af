# CMake generated Testfile for 
# Source directory: /work/wt/i10/tests
# Build directory: /work/wt/i10/build-fuzz/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[layout.tree]=] "/root/.pyenv/shims/python3" "/work/wt/i10/scripts/check-layout" "/work/wt/i10")
set_tests_properties([=[layout.tree]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/i10/tests/CMakeLists.txt;15;add_test;/work/wt/i10/tests/CMakeLists.txt;0;")
add_test([=[layout.catches_wrong_include]=] "/root/.pyenv/shims/python3" "/work/wt/i10/scripts/check-layout" "/work/wt/i10/tests/layout/bad")
set_tests_properties([=[layout.catches_wrong_include]=] PROPERTIES  WILL_FAIL "TRUE" _BACKTRACE_TRIPLES "/work/wt/i10/tests/CMakeLists.txt;17;add_test;/work/wt/i10/tests/CMakeLists.txt;0;")
subdirs("fakes")
subdirs("unit")
subdirs("cleanup")
subdirs("e2e")
subdirs("services")
subdirs("fuzz")
subdirs("local")
subdirs("bench")
