file(REMOVE_RECURSE
  "../Ostrel.app/Contents/MacOS/ostrel"
  "../Ostrel.app/Contents/MacOS/ostrel.pdb"
  "CMakeFiles/ostrel.dir/main.cpp.o"
  "CMakeFiles/ostrel.dir/main.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
