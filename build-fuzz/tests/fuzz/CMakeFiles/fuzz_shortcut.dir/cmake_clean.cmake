file(REMOVE_RECURSE
  "CMakeFiles/fuzz_shortcut.dir/shortcut_fuzz.cpp.o"
  "CMakeFiles/fuzz_shortcut.dir/shortcut_fuzz.cpp.o.d"
  "fuzz_shortcut"
  "fuzz_shortcut.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_shortcut.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
