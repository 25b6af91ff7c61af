file(REMOVE_RECURSE
  "CMakeFiles/fuzz_dispatcher.dir/dispatcher_fuzz.cpp.o"
  "CMakeFiles/fuzz_dispatcher.dir/dispatcher_fuzz.cpp.o.d"
  "fuzz_dispatcher"
  "fuzz_dispatcher.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_dispatcher.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
