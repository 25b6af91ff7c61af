file(REMOVE_RECURSE
  "CMakeFiles/fuzz_javascript_literal.dir/javascript_literal_fuzz.cpp.o"
  "CMakeFiles/fuzz_javascript_literal.dir/javascript_literal_fuzz.cpp.o.d"
  "fuzz_javascript_literal"
  "fuzz_javascript_literal.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_javascript_literal.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
