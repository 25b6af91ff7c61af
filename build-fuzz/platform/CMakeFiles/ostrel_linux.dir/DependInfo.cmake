
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/platform/linux/key_file_defaults.cpp" "platform/CMakeFiles/ostrel_linux.dir/linux/key_file_defaults.cpp.o" "gcc" "platform/CMakeFiles/ostrel_linux.dir/linux/key_file_defaults.cpp.o.d"
  "/work/wt/i10/platform/linux/linux_environment.cpp" "platform/CMakeFiles/ostrel_linux.dir/linux/linux_environment.cpp.o" "gcc" "platform/CMakeFiles/ostrel_linux.dir/linux/linux_environment.cpp.o.d"
  "/work/wt/i10/platform/linux/saved_frame.cpp" "platform/CMakeFiles/ostrel_linux.dir/linux/saved_frame.cpp.o" "gcc" "platform/CMakeFiles/ostrel_linux.dir/linux/saved_frame.cpp.o.d"
  "/work/wt/i10/platform/linux/single_instance.cpp" "platform/CMakeFiles/ostrel_linux.dir/linux/single_instance.cpp.o" "gcc" "platform/CMakeFiles/ostrel_linux.dir/linux/single_instance.cpp.o.d"
  "/work/wt/i10/platform/linux/syslog_system_log.cpp" "platform/CMakeFiles/ostrel_linux.dir/linux/syslog_system_log.cpp.o" "gcc" "platform/CMakeFiles/ostrel_linux.dir/linux/syslog_system_log.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
