file(REMOVE_RECURSE
  "CMakeFiles/fuzz_list_entry.dir/list_entry_fuzz.cpp.o"
  "CMakeFiles/fuzz_list_entry.dir/list_entry_fuzz.cpp.o.d"
  "fuzz_list_entry"
  "fuzz_list_entry.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_list_entry.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
