file(REMOVE_RECURSE
  "CMakeFiles/ostrel_webprocess.dir/webprocess/extension_host.cpp.o"
  "CMakeFiles/ostrel_webprocess.dir/webprocess/extension_host.cpp.o.d"
  "CMakeFiles/ostrel_webprocess.dir/webprocess/jsc_script.cpp.o"
  "CMakeFiles/ostrel_webprocess.dir/webprocess/jsc_script.cpp.o.d"
  "CMakeFiles/ostrel_webprocess.dir/webprocess/no_cookie_store.cpp.o"
  "CMakeFiles/ostrel_webprocess.dir/webprocess/no_cookie_store.cpp.o.d"
  "CMakeFiles/ostrel_webprocess.dir/webprocess/web_page_browser.cpp.o"
  "CMakeFiles/ostrel_webprocess.dir/webprocess/web_page_browser.cpp.o.d"
  "libostrel_webprocess.a"
  "libostrel_webprocess.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_webprocess.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
