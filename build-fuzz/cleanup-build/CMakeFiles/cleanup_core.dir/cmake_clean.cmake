file(REMOVE_RECURSE
  "CMakeFiles/cleanup_core.dir/install_location.cpp.o"
  "CMakeFiles/cleanup_core.dir/install_location.cpp.o.d"
  "CMakeFiles/cleanup_core.dir/remove_tree.cpp.o"
  "CMakeFiles/cleanup_core.dir/remove_tree.cpp.o.d"
  "libcleanup_core.a"
  "libcleanup_core.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cleanup_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
