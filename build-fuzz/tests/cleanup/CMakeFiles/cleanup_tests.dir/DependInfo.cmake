
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/tests/cleanup/cleanup_tool_test.cpp" "tests/cleanup/CMakeFiles/cleanup_tests.dir/cleanup_tool_test.cpp.o" "gcc" "tests/cleanup/CMakeFiles/cleanup_tests.dir/cleanup_tool_test.cpp.o.d"
  "/work/wt/i10/tests/cleanup/install_location_test.cpp" "tests/cleanup/CMakeFiles/cleanup_tests.dir/install_location_test.cpp.o" "gcc" "tests/cleanup/CMakeFiles/cleanup_tests.dir/install_location_test.cpp.o.d"
  "/work/wt/i10/tests/cleanup/remove_tree_test.cpp" "tests/cleanup/CMakeFiles/cleanup_tests.dir/remove_tree_test.cpp.o" "gcc" "tests/cleanup/CMakeFiles/cleanup_tests.dir/remove_tree_test.cpp.o.d"
  "/work/wt/i10/tests/cleanup/test_support.cpp" "tests/cleanup/CMakeFiles/cleanup_tests.dir/test_support.cpp.o" "gcc" "tests/cleanup/CMakeFiles/cleanup_tests.dir/test_support.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/cleanup-build/CMakeFiles/cleanup_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
