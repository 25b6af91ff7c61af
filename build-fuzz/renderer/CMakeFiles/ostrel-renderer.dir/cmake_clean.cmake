file(REMOVE_RECURSE
  "../Ostrel.app/Contents/Frameworks/libostrel-renderer.pdb"
  "../Ostrel.app/Contents/Frameworks/libostrel-renderer.so"
  "CMakeFiles/ostrel-renderer.dir/__/platform/webprocess/module_entry.cpp.o"
  "CMakeFiles/ostrel-renderer.dir/__/platform/webprocess/module_entry.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel-renderer.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
