
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/local/child_process.cpp" "local/CMakeFiles/ostrel_local.dir/child_process.cpp.o" "gcc" "local/CMakeFiles/ostrel_local.dir/child_process.cpp.o.d"
  "/work/wt/i10/local/command_relay.cpp" "local/CMakeFiles/ostrel_local.dir/command_relay.cpp.o" "gcc" "local/CMakeFiles/ostrel_local.dir/command_relay.cpp.o.d"
  "/work/wt/i10/local/loopback_names.cpp" "local/CMakeFiles/ostrel_local.dir/loopback_names.cpp.o" "gcc" "local/CMakeFiles/ostrel_local.dir/loopback_names.cpp.o.d"
  "/work/wt/i10/local/node_host.cpp" "local/CMakeFiles/ostrel_local.dir/node_host.cpp.o" "gcc" "local/CMakeFiles/ostrel_local.dir/node_host.cpp.o.d"
  "/work/wt/i10/local/node_records.cpp" "local/CMakeFiles/ostrel_local.dir/node_records.cpp.o" "gcc" "local/CMakeFiles/ostrel_local.dir/node_records.cpp.o.d"
  "/work/wt/i10/local/node_wrapper.cpp" "local/CMakeFiles/ostrel_local.dir/node_wrapper.cpp.o" "gcc" "local/CMakeFiles/ostrel_local.dir/node_wrapper.cpp.o.d"
  "/work/wt/i10/local/preview_web_server.cpp" "local/CMakeFiles/ostrel_local.dir/preview_web_server.cpp.o" "gcc" "local/CMakeFiles/ostrel_local.dir/preview_web_server.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
