file(REMOVE_RECURSE
  "CMakeFiles/ostrel_local_tests.dir/command_relay_test.cpp.o"
  "CMakeFiles/ostrel_local_tests.dir/command_relay_test.cpp.o.d"
  "CMakeFiles/ostrel_local_tests.dir/local_functions_test.cpp.o"
  "CMakeFiles/ostrel_local_tests.dir/local_functions_test.cpp.o.d"
  "CMakeFiles/ostrel_local_tests.dir/local_test_support.cpp.o"
  "CMakeFiles/ostrel_local_tests.dir/local_test_support.cpp.o.d"
  "CMakeFiles/ostrel_local_tests.dir/loopback_names_test.cpp.o"
  "CMakeFiles/ostrel_local_tests.dir/loopback_names_test.cpp.o.d"
  "CMakeFiles/ostrel_local_tests.dir/node_host_test.cpp.o"
  "CMakeFiles/ostrel_local_tests.dir/node_host_test.cpp.o.d"
  "CMakeFiles/ostrel_local_tests.dir/node_records_test.cpp.o"
  "CMakeFiles/ostrel_local_tests.dir/node_records_test.cpp.o.d"
  "CMakeFiles/ostrel_local_tests.dir/preview_web_server_test.cpp.o"
  "CMakeFiles/ostrel_local_tests.dir/preview_web_server_test.cpp.o.d"
  "ostrel_local_tests"
  "ostrel_local_tests.pdb"
  "ostrel_local_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_local_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
