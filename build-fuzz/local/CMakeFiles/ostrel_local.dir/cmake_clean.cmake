file(REMOVE_RECURSE
  "CMakeFiles/ostrel_local.dir/child_process.cpp.o"
  "CMakeFiles/ostrel_local.dir/child_process.cpp.o.d"
  "CMakeFiles/ostrel_local.dir/command_relay.cpp.o"
  "CMakeFiles/ostrel_local.dir/command_relay.cpp.o.d"
  "CMakeFiles/ostrel_local.dir/loopback_names.cpp.o"
  "CMakeFiles/ostrel_local.dir/loopback_names.cpp.o.d"
  "CMakeFiles/ostrel_local.dir/node_host.cpp.o"
  "CMakeFiles/ostrel_local.dir/node_host.cpp.o.d"
  "CMakeFiles/ostrel_local.dir/node_records.cpp.o"
  "CMakeFiles/ostrel_local.dir/node_records.cpp.o.d"
  "CMakeFiles/ostrel_local.dir/node_wrapper.cpp.o"
  "CMakeFiles/ostrel_local.dir/node_wrapper.cpp.o.d"
  "CMakeFiles/ostrel_local.dir/preview_web_server.cpp.o"
  "CMakeFiles/ostrel_local.dir/preview_web_server.cpp.o.d"
  "libostrel_local.a"
  "libostrel_local.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_local.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
