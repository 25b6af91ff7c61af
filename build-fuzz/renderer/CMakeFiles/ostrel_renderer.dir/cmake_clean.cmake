file(REMOVE_RECURSE
  "CMakeFiles/ostrel_renderer.dir/callback_registry.cpp.o"
  "CMakeFiles/ostrel_renderer.dir/callback_registry.cpp.o.d"
  "CMakeFiles/ostrel_renderer.dir/native_call_handler.cpp.o"
  "CMakeFiles/ostrel_renderer.dir/native_call_handler.cpp.o.d"
  "CMakeFiles/ostrel_renderer.dir/page_command_runner.cpp.o"
  "CMakeFiles/ostrel_renderer.dir/page_command_runner.cpp.o.d"
  "CMakeFiles/ostrel_renderer.dir/shell_app.cpp.o"
  "CMakeFiles/ostrel_renderer.dir/shell_app.cpp.o.d"
  "libostrel_renderer.a"
  "libostrel_renderer.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_renderer.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
