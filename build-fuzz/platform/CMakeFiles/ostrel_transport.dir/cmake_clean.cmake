file(REMOVE_RECURSE
  "CMakeFiles/ostrel_transport.dir/transport/message_codec.cpp.o"
  "CMakeFiles/ostrel_transport.dir/transport/message_codec.cpp.o.d"
  "libostrel_transport.a"
  "libostrel_transport.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_transport.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
