
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/tests/local/command_relay_test.cpp" "tests/local/CMakeFiles/ostrel_local_tests.dir/command_relay_test.cpp.o" "gcc" "tests/local/CMakeFiles/ostrel_local_tests.dir/command_relay_test.cpp.o.d"
  "/work/wt/i10/tests/local/local_functions_test.cpp" "tests/local/CMakeFiles/ostrel_local_tests.dir/local_functions_test.cpp.o" "gcc" "tests/local/CMakeFiles/ostrel_local_tests.dir/local_functions_test.cpp.o.d"
  "/work/wt/i10/tests/local/local_test_support.cpp" "tests/local/CMakeFiles/ostrel_local_tests.dir/local_test_support.cpp.o" "gcc" "tests/local/CMakeFiles/ostrel_local_tests.dir/local_test_support.cpp.o.d"
  "/work/wt/i10/tests/local/loopback_names_test.cpp" "tests/local/CMakeFiles/ostrel_local_tests.dir/loopback_names_test.cpp.o" "gcc" "tests/local/CMakeFiles/ostrel_local_tests.dir/loopback_names_test.cpp.o.d"
  "/work/wt/i10/tests/local/node_host_test.cpp" "tests/local/CMakeFiles/ostrel_local_tests.dir/node_host_test.cpp.o" "gcc" "tests/local/CMakeFiles/ostrel_local_tests.dir/node_host_test.cpp.o.d"
  "/work/wt/i10/tests/local/node_records_test.cpp" "tests/local/CMakeFiles/ostrel_local_tests.dir/node_records_test.cpp.o" "gcc" "tests/local/CMakeFiles/ostrel_local_tests.dir/node_records_test.cpp.o.d"
  "/work/wt/i10/tests/local/preview_web_server_test.cpp" "tests/local/CMakeFiles/ostrel_local_tests.dir/preview_web_server_test.cpp.o" "gcc" "tests/local/CMakeFiles/ostrel_local_tests.dir/preview_web_server_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/dispatcher/CMakeFiles/ostrel_dispatcher.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/local/CMakeFiles/ostrel_local.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/app/CMakeFiles/ostrel_app.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/client/CMakeFiles/ostrel_client.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/tests/fakes/CMakeFiles/ostrel_fakes.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_gtk.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/common/CMakeFiles/ostrel_common.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/services/CMakeFiles/ostrel_services.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_linux.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_transport.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
