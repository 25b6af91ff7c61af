file(REMOVE_RECURSE
  "CMakeFiles/ostrel_engine.dir/desktop/environment.cpp.o"
  "CMakeFiles/ostrel_engine.dir/desktop/environment.cpp.o.d"
  "CMakeFiles/ostrel_engine.dir/engine/command_line.cpp.o"
  "CMakeFiles/ostrel_engine.dir/engine/command_line.cpp.o.d"
  "CMakeFiles/ostrel_engine.dir/engine/extension_source.cpp.o"
  "CMakeFiles/ostrel_engine.dir/engine/extension_source.cpp.o.d"
  "CMakeFiles/ostrel_engine.dir/engine/script_context.cpp.o"
  "CMakeFiles/ostrel_engine.dir/engine/script_context.cpp.o.d"
  "CMakeFiles/ostrel_engine.dir/engine/values.cpp.o"
  "CMakeFiles/ostrel_engine.dir/engine/values.cpp.o.d"
  "libostrel_engine.a"
  "libostrel_engine.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_engine.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
