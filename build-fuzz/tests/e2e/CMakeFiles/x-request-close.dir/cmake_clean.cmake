file(REMOVE_RECURSE
  "CMakeFiles/x-request-close.dir/x_request_close.c.o"
  "CMakeFiles/x-request-close.dir/x_request_close.c.o.d"
  "x-request-close"
  "x-request-close.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang C)
  include(CMakeFiles/x-request-close.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
