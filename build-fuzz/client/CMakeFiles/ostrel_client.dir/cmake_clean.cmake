file(REMOVE_RECURSE
  "CMakeFiles/ostrel_client.dir/browser_registry.cpp.o"
  "CMakeFiles/ostrel_client.dir/browser_registry.cpp.o.d"
  "CMakeFiles/ostrel_client.dir/client_handler.cpp.o"
  "CMakeFiles/ostrel_client.dir/client_handler.cpp.o.d"
  "libostrel_client.a"
  "libostrel_client.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_client.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
