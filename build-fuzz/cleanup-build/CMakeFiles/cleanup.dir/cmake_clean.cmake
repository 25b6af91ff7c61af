file(REMOVE_RECURSE
  "../cleanup"
  "../cleanup.pdb"
  "CMakeFiles/cleanup.dir/main.cpp.o"
  "CMakeFiles/cleanup.dir/main.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cleanup.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
