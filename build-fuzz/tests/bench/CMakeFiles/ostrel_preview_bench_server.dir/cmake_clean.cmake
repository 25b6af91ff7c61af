file(REMOVE_RECURSE
  "CMakeFiles/ostrel_preview_bench_server.dir/preview_bench_server.cpp.o"
  "CMakeFiles/ostrel_preview_bench_server.dir/preview_bench_server.cpp.o.d"
  "ostrel_preview_bench_server"
  "ostrel_preview_bench_server.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_preview_bench_server.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
