file(REMOVE_RECURSE
  "CMakeFiles/ostrel_dispatcher.dir/context_menu_functions.cpp.o"
  "CMakeFiles/ostrel_dispatcher.dir/context_menu_functions.cpp.o.d"
  "CMakeFiles/ostrel_dispatcher.dir/desktop_functions.cpp.o"
  "CMakeFiles/ostrel_dispatcher.dir/desktop_functions.cpp.o.d"
  "CMakeFiles/ostrel_dispatcher.dir/file_system_functions.cpp.o"
  "CMakeFiles/ostrel_dispatcher.dir/file_system_functions.cpp.o.d"
  "CMakeFiles/ostrel_dispatcher.dir/local_functions.cpp.o"
  "CMakeFiles/ostrel_dispatcher.dir/local_functions.cpp.o.d"
  "CMakeFiles/ostrel_dispatcher.dir/menu_functions.cpp.o"
  "CMakeFiles/ostrel_dispatcher.dir/menu_functions.cpp.o.d"
  "CMakeFiles/ostrel_dispatcher.dir/native_function_dispatcher.cpp.o"
  "CMakeFiles/ostrel_dispatcher.dir/native_function_dispatcher.cpp.o.d"
  "CMakeFiles/ostrel_dispatcher.dir/native_function_table.cpp.o"
  "CMakeFiles/ostrel_dispatcher.dir/native_function_table.cpp.o.d"
  "libostrel_dispatcher.a"
  "libostrel_dispatcher.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_dispatcher.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
