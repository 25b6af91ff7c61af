
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/client/browser_registry.cpp" "client/CMakeFiles/ostrel_client.dir/browser_registry.cpp.o" "gcc" "client/CMakeFiles/ostrel_client.dir/browser_registry.cpp.o.d"
  "/work/wt/i10/client/client_handler.cpp" "client/CMakeFiles/ostrel_client.dir/client_handler.cpp.o" "gcc" "client/CMakeFiles/ostrel_client.dir/client_handler.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/common/CMakeFiles/ostrel_common.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/services/CMakeFiles/ostrel_services.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
