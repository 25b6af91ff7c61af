file(REMOVE_RECURSE
  "CMakeFiles/fuzz_text_encoding.dir/text_encoding_fuzz.cpp.o"
  "CMakeFiles/fuzz_text_encoding.dir/text_encoding_fuzz.cpp.o.d"
  "fuzz_text_encoding"
  "fuzz_text_encoding.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_text_encoding.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
