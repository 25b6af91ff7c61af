
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/platform/desktop/environment.cpp" "platform/CMakeFiles/ostrel_engine.dir/desktop/environment.cpp.o" "gcc" "platform/CMakeFiles/ostrel_engine.dir/desktop/environment.cpp.o.d"
  "/work/wt/i10/platform/engine/command_line.cpp" "platform/CMakeFiles/ostrel_engine.dir/engine/command_line.cpp.o" "gcc" "platform/CMakeFiles/ostrel_engine.dir/engine/command_line.cpp.o.d"
  "/work/wt/i10/platform/engine/extension_source.cpp" "platform/CMakeFiles/ostrel_engine.dir/engine/extension_source.cpp.o" "gcc" "platform/CMakeFiles/ostrel_engine.dir/engine/extension_source.cpp.o.d"
  "/work/wt/i10/platform/engine/script_context.cpp" "platform/CMakeFiles/ostrel_engine.dir/engine/script_context.cpp.o" "gcc" "platform/CMakeFiles/ostrel_engine.dir/engine/script_context.cpp.o.d"
  "/work/wt/i10/platform/engine/values.cpp" "platform/CMakeFiles/ostrel_engine.dir/engine/values.cpp.o" "gcc" "platform/CMakeFiles/ostrel_engine.dir/engine/values.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
