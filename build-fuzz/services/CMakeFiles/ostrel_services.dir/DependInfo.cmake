
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/services/atomic_write.cpp" "services/CMakeFiles/ostrel_services.dir/atomic_write.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/atomic_write.cpp.o.d"
  "/work/wt/i10/services/context_menus.cpp" "services/CMakeFiles/ostrel_services.dir/context_menus.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/context_menus.cpp.o.d"
  "/work/wt/i10/services/desktop_functions.cpp" "services/CMakeFiles/ostrel_services.dir/desktop_functions.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/desktop_functions.cpp.o.d"
  "/work/wt/i10/services/file_error_mapping.cpp" "services/CMakeFiles/ostrel_services.dir/file_error_mapping.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/file_error_mapping.cpp.o.d"
  "/work/wt/i10/services/file_io.cpp" "services/CMakeFiles/ostrel_services.dir/file_io.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/file_io.cpp.o.d"
  "/work/wt/i10/services/file_system_move.cpp" "services/CMakeFiles/ostrel_services.dir/file_system_move.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/file_system_move.cpp.o.d"
  "/work/wt/i10/services/file_system_read.cpp" "services/CMakeFiles/ostrel_services.dir/file_system_read.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/file_system_read.cpp.o.d"
  "/work/wt/i10/services/file_system_write.cpp" "services/CMakeFiles/ostrel_services.dir/file_system_write.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/file_system_write.cpp.o.d"
  "/work/wt/i10/services/home_directory.cpp" "services/CMakeFiles/ostrel_services.dir/home_directory.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/home_directory.cpp.o.d"
  "/work/wt/i10/services/item_placement.cpp" "services/CMakeFiles/ostrel_services.dir/item_placement.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/item_placement.cpp.o.d"
  "/work/wt/i10/services/menu_command_registry.cpp" "services/CMakeFiles/ostrel_services.dir/menu_command_registry.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/menu_command_registry.cpp.o.d"
  "/work/wt/i10/services/native_menus.cpp" "services/CMakeFiles/ostrel_services.dir/native_menus.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/native_menus.cpp.o.d"
  "/work/wt/i10/services/path_text.cpp" "services/CMakeFiles/ostrel_services.dir/path_text.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/path_text.cpp.o.d"
  "/work/wt/i10/services/shortcut_parser.cpp" "services/CMakeFiles/ostrel_services.dir/shortcut_parser.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/shortcut_parser.cpp.o.d"
  "/work/wt/i10/services/temporary_name.cpp" "services/CMakeFiles/ostrel_services.dir/temporary_name.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/temporary_name.cpp.o.d"
  "/work/wt/i10/services/text_encoding.cpp" "services/CMakeFiles/ostrel_services.dir/text_encoding.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/text_encoding.cpp.o.d"
  "/work/wt/i10/services/tree_copy.cpp" "services/CMakeFiles/ostrel_services.dir/tree_copy.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/tree_copy.cpp.o.d"
  "/work/wt/i10/services/tree_removal.cpp" "services/CMakeFiles/ostrel_services.dir/tree_removal.cpp.o" "gcc" "services/CMakeFiles/ostrel_services.dir/tree_removal.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
