file(REMOVE_RECURSE
  "CMakeFiles/fuzz_settings_file.dir/settings_file_fuzz.cpp.o"
  "CMakeFiles/fuzz_settings_file.dir/settings_file_fuzz.cpp.o.d"
  "fuzz_settings_file"
  "fuzz_settings_file.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_settings_file.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
