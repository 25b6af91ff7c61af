
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/renderer/callback_registry.cpp" "renderer/CMakeFiles/ostrel_renderer.dir/callback_registry.cpp.o" "gcc" "renderer/CMakeFiles/ostrel_renderer.dir/callback_registry.cpp.o.d"
  "/work/wt/i10/renderer/native_call_handler.cpp" "renderer/CMakeFiles/ostrel_renderer.dir/native_call_handler.cpp.o" "gcc" "renderer/CMakeFiles/ostrel_renderer.dir/native_call_handler.cpp.o.d"
  "/work/wt/i10/renderer/page_command_runner.cpp" "renderer/CMakeFiles/ostrel_renderer.dir/page_command_runner.cpp.o" "gcc" "renderer/CMakeFiles/ostrel_renderer.dir/page_command_runner.cpp.o.d"
  "/work/wt/i10/renderer/shell_app.cpp" "renderer/CMakeFiles/ostrel_renderer.dir/shell_app.cpp.o" "gcc" "renderer/CMakeFiles/ostrel_renderer.dir/shell_app.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/common/CMakeFiles/ostrel_common.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
