file(REMOVE_RECURSE
  "CMakeFiles/cleanup_tests.dir/cleanup_tool_test.cpp.o"
  "CMakeFiles/cleanup_tests.dir/cleanup_tool_test.cpp.o.d"
  "CMakeFiles/cleanup_tests.dir/install_location_test.cpp.o"
  "CMakeFiles/cleanup_tests.dir/install_location_test.cpp.o.d"
  "CMakeFiles/cleanup_tests.dir/remove_tree_test.cpp.o"
  "CMakeFiles/cleanup_tests.dir/remove_tree_test.cpp.o.d"
  "CMakeFiles/cleanup_tests.dir/test_support.cpp.o"
  "CMakeFiles/cleanup_tests.dir/test_support.cpp.o.d"
  "cleanup_tests"
  "cleanup_tests.pdb"
  "cleanup_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cleanup_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
