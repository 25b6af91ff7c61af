file(REMOVE_RECURSE
  "CMakeFiles/ostrel_linux.dir/linux/key_file_defaults.cpp.o"
  "CMakeFiles/ostrel_linux.dir/linux/key_file_defaults.cpp.o.d"
  "CMakeFiles/ostrel_linux.dir/linux/linux_environment.cpp.o"
  "CMakeFiles/ostrel_linux.dir/linux/linux_environment.cpp.o.d"
  "CMakeFiles/ostrel_linux.dir/linux/saved_frame.cpp.o"
  "CMakeFiles/ostrel_linux.dir/linux/saved_frame.cpp.o.d"
  "CMakeFiles/ostrel_linux.dir/linux/single_instance.cpp.o"
  "CMakeFiles/ostrel_linux.dir/linux/single_instance.cpp.o.d"
  "CMakeFiles/ostrel_linux.dir/linux/syslog_system_log.cpp.o"
  "CMakeFiles/ostrel_linux.dir/linux/syslog_system_log.cpp.o.d"
  "libostrel_linux.a"
  "libostrel_linux.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_linux.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
