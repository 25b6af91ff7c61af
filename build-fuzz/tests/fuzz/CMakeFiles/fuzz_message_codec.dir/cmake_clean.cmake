file(REMOVE_RECURSE
  "CMakeFiles/fuzz_message_codec.dir/message_codec_fuzz.cpp.o"
  "CMakeFiles/fuzz_message_codec.dir/message_codec_fuzz.cpp.o.d"
  "fuzz_message_codec"
  "fuzz_message_codec.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fuzz_message_codec.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
