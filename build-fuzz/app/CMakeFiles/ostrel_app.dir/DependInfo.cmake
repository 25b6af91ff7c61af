
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/app/app_delegate.cpp" "app/CMakeFiles/ostrel_app.dir/app_delegate.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/app_delegate.cpp.o.d"
  "/work/wt/i10/app/client_window_delegate.cpp" "app/CMakeFiles/ostrel_app.dir/client_window_delegate.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/client_window_delegate.cpp.o.d"
  "/work/wt/i10/app/command_line_settings.cpp" "app/CMakeFiles/ostrel_app.dir/command_line_settings.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/command_line_settings.cpp.o.d"
  "/work/wt/i10/app/document_arguments.cpp" "app/CMakeFiles/ostrel_app.dir/document_arguments.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/document_arguments.cpp.o.d"
  "/work/wt/i10/app/editing_shortcuts.cpp" "app/CMakeFiles/ostrel_app.dir/editing_shortcuts.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/editing_shortcuts.cpp.o.d"
  "/work/wt/i10/app/javascript_literal.cpp" "app/CMakeFiles/ostrel_app.dir/javascript_literal.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/javascript_literal.cpp.o.d"
  "/work/wt/i10/app/main_window_state.cpp" "app/CMakeFiles/ostrel_app.dir/main_window_state.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/main_window_state.cpp.o.d"
  "/work/wt/i10/app/recent_documents_menu.cpp" "app/CMakeFiles/ostrel_app.dir/recent_documents_menu.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/recent_documents_menu.cpp.o.d"
  "/work/wt/i10/app/start_url.cpp" "app/CMakeFiles/ostrel_app.dir/start_url.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/start_url.cpp.o.d"
  "/work/wt/i10/app/startup_sequence.cpp" "app/CMakeFiles/ostrel_app.dir/startup_sequence.cpp.o" "gcc" "app/CMakeFiles/ostrel_app.dir/startup_sequence.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/common/CMakeFiles/ostrel_common.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/client/CMakeFiles/ostrel_client.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/services/CMakeFiles/ostrel_services.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
