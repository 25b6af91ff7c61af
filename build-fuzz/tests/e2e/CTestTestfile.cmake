# CMake generated Testfile for 
# Source directory: /work/wt/i10/tests/e2e
# Build directory: /work/wt/i10/build-fuzz/tests/e2e
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[e2e.bridge]=] "/work/wt/i10/tests/e2e/run-under-xvfb" "/work/wt/i10/build-fuzz/tests/e2e/ostrel_bridge_harness")
set_tests_properties([=[e2e.bridge]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/i10/tests/e2e/CMakeLists.txt;12;add_test;/work/wt/i10/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e.startup]=] "/work/wt/i10/tests/e2e/run-under-xvfb" "/work/wt/i10/tests/e2e/shell_startup.sh" "/work/wt/i10/build-fuzz/Ostrel.app")
set_tests_properties([=[e2e.startup]=] PROPERTIES  TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i10/tests/e2e/CMakeLists.txt;15;add_test;/work/wt/i10/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e.window]=] "/work/wt/i10/tests/e2e/run-under-xvfb" "/work/wt/i10/tests/e2e/shell_window.sh" "/work/wt/i10/build-fuzz/Ostrel.app" "/work/wt/i10/build-fuzz/tests/e2e/x-request-close")
set_tests_properties([=[e2e.window]=] PROPERTIES  TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i10/tests/e2e/CMakeLists.txt;21;add_test;/work/wt/i10/tests/e2e/CMakeLists.txt;0;")
add_test([=[install.desktop_entry]=] "/work/wt/i10/tests/e2e/desktop_entry.sh" "/work/wt/i10/build-fuzz")
set_tests_properties([=[install.desktop_entry]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/i10/tests/e2e/CMakeLists.txt;25;add_test;/work/wt/i10/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e.menus]=] "/work/wt/i10/tests/e2e/run-under-xvfb" "/work/wt/i10/tests/e2e/shell_menus.sh" "/work/wt/i10/build-fuzz/Ostrel.app" "/work/wt/i10/build-fuzz/menus.png")
set_tests_properties([=[e2e.menus]=] PROPERTIES  TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i10/tests/e2e/CMakeLists.txt;27;add_test;/work/wt/i10/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e.desktop]=] "/work/wt/i10/tests/e2e/run-under-xvfb" "/work/wt/i10/tests/e2e/shell_desktop.sh" "/work/wt/i10/build-fuzz/Ostrel.app")
set_tests_properties([=[e2e.desktop]=] PROPERTIES  TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i10/tests/e2e/CMakeLists.txt;32;add_test;/work/wt/i10/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e.preview]=] "/work/wt/i10/tests/e2e/run-under-xvfb" "/work/wt/i10/tests/e2e/shell_preview.sh" "/work/wt/i10/build-fuzz/Ostrel.app")
set_tests_properties([=[e2e.preview]=] PROPERTIES  TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i10/tests/e2e/CMakeLists.txt;35;add_test;/work/wt/i10/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e.trust]=] "/work/wt/i10/tests/e2e/run-under-xvfb" "/work/wt/i10/tests/e2e/shell_trust.sh" "/work/wt/i10/build-fuzz/Ostrel.app")
set_tests_properties([=[e2e.trust]=] PROPERTIES  TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i10/tests/e2e/CMakeLists.txt;38;add_test;/work/wt/i10/tests/e2e/CMakeLists.txt;0;")
