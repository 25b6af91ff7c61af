
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/dispatcher/context_menu_functions.cpp" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/context_menu_functions.cpp.o" "gcc" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/context_menu_functions.cpp.o.d"
  "/work/wt/i10/dispatcher/desktop_functions.cpp" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/desktop_functions.cpp.o" "gcc" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/desktop_functions.cpp.o.d"
  "/work/wt/i10/dispatcher/file_system_functions.cpp" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/file_system_functions.cpp.o" "gcc" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/file_system_functions.cpp.o.d"
  "/work/wt/i10/dispatcher/local_functions.cpp" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/local_functions.cpp.o" "gcc" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/local_functions.cpp.o.d"
  "/work/wt/i10/dispatcher/menu_functions.cpp" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/menu_functions.cpp.o" "gcc" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/menu_functions.cpp.o.d"
  "/work/wt/i10/dispatcher/native_function_dispatcher.cpp" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/native_function_dispatcher.cpp.o" "gcc" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/native_function_dispatcher.cpp.o.d"
  "/work/wt/i10/dispatcher/native_function_table.cpp" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/native_function_table.cpp.o" "gcc" "dispatcher/CMakeFiles/ostrel_dispatcher.dir/native_function_table.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/app/CMakeFiles/ostrel_app.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/client/CMakeFiles/ostrel_client.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/services/CMakeFiles/ostrel_services.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/local/CMakeFiles/ostrel_local.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/common/CMakeFiles/ostrel_common.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
