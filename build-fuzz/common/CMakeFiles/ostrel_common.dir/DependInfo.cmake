
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/common/document_trust.cpp" "common/CMakeFiles/ostrel_common.dir/document_trust.cpp.o" "gcc" "common/CMakeFiles/ostrel_common.dir/document_trust.cpp.o.d"
  "/work/wt/i10/common/startup_values.cpp" "common/CMakeFiles/ostrel_common.dir/startup_values.cpp.o" "gcc" "common/CMakeFiles/ostrel_common.dir/startup_values.cpp.o.d"
  "/work/wt/i10/common/value_conversion.cpp" "common/CMakeFiles/ostrel_common.dir/value_conversion.cpp.o" "gcc" "common/CMakeFiles/ostrel_common.dir/value_conversion.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
