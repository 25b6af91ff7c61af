file(REMOVE_RECURSE
  "CMakeFiles/ostrel_gtk.dir/gtk/cookie_store.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/cookie_store.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/glib_main_loop.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/glib_main_loop.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_application.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_application.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_browser_factory.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_browser_factory.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_desktop_services.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_desktop_services.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_keyboard.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_keyboard.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_menu.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_menu.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_recent_documents.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_recent_documents.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_window.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/gtk_window.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/main_thread.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/main_thread.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/no_script_engine.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/no_script_engine.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/webkit_browser.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/webkit_browser.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/webkit_context_menu.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/webkit_context_menu.cpp.o.d"
  "CMakeFiles/ostrel_gtk.dir/gtk/webkit_engine.cpp.o"
  "CMakeFiles/ostrel_gtk.dir/gtk/webkit_engine.cpp.o.d"
  "libostrel_gtk.a"
  "libostrel_gtk.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_gtk.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
