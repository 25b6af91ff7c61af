file(REMOVE_RECURSE
  "CMakeFiles/ostrel_bridge_harness.dir/bridge_harness.cpp.o"
  "CMakeFiles/ostrel_bridge_harness.dir/bridge_harness.cpp.o.d"
  "ostrel_bridge_harness"
  "ostrel_bridge_harness.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_bridge_harness.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
