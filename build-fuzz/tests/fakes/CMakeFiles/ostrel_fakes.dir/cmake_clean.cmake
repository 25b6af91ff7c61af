file(REMOVE_RECURSE
  "CMakeFiles/ostrel_fakes.dir/fake_desktop.cpp.o"
  "CMakeFiles/ostrel_fakes.dir/fake_desktop.cpp.o.d"
  "CMakeFiles/ostrel_fakes.dir/fake_desktop_services.cpp.o"
  "CMakeFiles/ostrel_fakes.dir/fake_desktop_services.cpp.o.d"
  "CMakeFiles/ostrel_fakes.dir/fake_main_loop.cpp.o"
  "CMakeFiles/ostrel_fakes.dir/fake_main_loop.cpp.o.d"
  "CMakeFiles/ostrel_fakes.dir/fake_main_thread.cpp.o"
  "CMakeFiles/ostrel_fakes.dir/fake_main_thread.cpp.o.d"
  "CMakeFiles/ostrel_fakes.dir/fake_menus.cpp.o"
  "CMakeFiles/ostrel_fakes.dir/fake_menus.cpp.o.d"
  "CMakeFiles/ostrel_fakes.dir/fake_script.cpp.o"
  "CMakeFiles/ostrel_fakes.dir/fake_script.cpp.o.d"
  "CMakeFiles/ostrel_fakes.dir/fake_windows.cpp.o"
  "CMakeFiles/ostrel_fakes.dir/fake_windows.cpp.o.d"
  "libostrel_fakes.a"
  "libostrel_fakes.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_fakes.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
