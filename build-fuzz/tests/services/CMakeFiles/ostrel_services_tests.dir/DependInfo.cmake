
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/tests/services/copy_file_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/copy_file_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/copy_file_test.cpp.o.d"
  "/work/wt/i10/tests/services/delete_file_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/delete_file_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/delete_file_test.cpp.o.d"
  "/work/wt/i10/tests/services/directory_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/directory_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/directory_test.cpp.o.d"
  "/work/wt/i10/tests/services/file_attributes_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/file_attributes_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/file_attributes_test.cpp.o.d"
  "/work/wt/i10/tests/services/file_error_mapping_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/file_error_mapping_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/file_error_mapping_test.cpp.o.d"
  "/work/wt/i10/tests/services/home_directory_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/home_directory_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/home_directory_test.cpp.o.d"
  "/work/wt/i10/tests/services/item_placement_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/item_placement_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/item_placement_test.cpp.o.d"
  "/work/wt/i10/tests/services/menu_command_registry_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/menu_command_registry_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/menu_command_registry_test.cpp.o.d"
  "/work/wt/i10/tests/services/path_text_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/path_text_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/path_text_test.cpp.o.d"
  "/work/wt/i10/tests/services/permission_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/permission_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/permission_test.cpp.o.d"
  "/work/wt/i10/tests/services/read_file_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/read_file_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/read_file_test.cpp.o.d"
  "/work/wt/i10/tests/services/rename_file_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/rename_file_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/rename_file_test.cpp.o.d"
  "/work/wt/i10/tests/services/shortcut_parser_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/shortcut_parser_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/shortcut_parser_test.cpp.o.d"
  "/work/wt/i10/tests/services/test_support.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/test_support.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/test_support.cpp.o.d"
  "/work/wt/i10/tests/services/text_encoding_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/text_encoding_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/text_encoding_test.cpp.o.d"
  "/work/wt/i10/tests/services/tree_removal_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/tree_removal_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/tree_removal_test.cpp.o.d"
  "/work/wt/i10/tests/services/volume_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/volume_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/volume_test.cpp.o.d"
  "/work/wt/i10/tests/services/write_file_test.cpp" "tests/services/CMakeFiles/ostrel_services_tests.dir/write_file_test.cpp.o" "gcc" "tests/services/CMakeFiles/ostrel_services_tests.dir/write_file_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/services/CMakeFiles/ostrel_services.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
