file(REMOVE_RECURSE
  "CMakeFiles/ostrel_common.dir/document_trust.cpp.o"
  "CMakeFiles/ostrel_common.dir/document_trust.cpp.o.d"
  "CMakeFiles/ostrel_common.dir/startup_values.cpp.o"
  "CMakeFiles/ostrel_common.dir/startup_values.cpp.o.d"
  "CMakeFiles/ostrel_common.dir/value_conversion.cpp.o"
  "CMakeFiles/ostrel_common.dir/value_conversion.cpp.o.d"
  "libostrel_common.a"
  "libostrel_common.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_common.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
