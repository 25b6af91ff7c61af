
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/platform/gtk/cookie_store.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/cookie_store.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/cookie_store.cpp.o.d"
  "/work/wt/i10/platform/gtk/glib_main_loop.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/glib_main_loop.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/glib_main_loop.cpp.o.d"
  "/work/wt/i10/platform/gtk/gtk_application.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_application.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_application.cpp.o.d"
  "/work/wt/i10/platform/gtk/gtk_browser_factory.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_browser_factory.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_browser_factory.cpp.o.d"
  "/work/wt/i10/platform/gtk/gtk_desktop_services.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_desktop_services.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_desktop_services.cpp.o.d"
  "/work/wt/i10/platform/gtk/gtk_keyboard.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_keyboard.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_keyboard.cpp.o.d"
  "/work/wt/i10/platform/gtk/gtk_menu.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_menu.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_menu.cpp.o.d"
  "/work/wt/i10/platform/gtk/gtk_recent_documents.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_recent_documents.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_recent_documents.cpp.o.d"
  "/work/wt/i10/platform/gtk/gtk_window.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_window.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/gtk_window.cpp.o.d"
  "/work/wt/i10/platform/gtk/main_thread.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/main_thread.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/main_thread.cpp.o.d"
  "/work/wt/i10/platform/gtk/no_script_engine.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/no_script_engine.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/no_script_engine.cpp.o.d"
  "/work/wt/i10/platform/gtk/webkit_browser.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/webkit_browser.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/webkit_browser.cpp.o.d"
  "/work/wt/i10/platform/gtk/webkit_context_menu.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/webkit_context_menu.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/webkit_context_menu.cpp.o.d"
  "/work/wt/i10/platform/gtk/webkit_engine.cpp" "platform/CMakeFiles/ostrel_gtk.dir/gtk/webkit_engine.cpp.o" "gcc" "platform/CMakeFiles/ostrel_gtk.dir/gtk/webkit_engine.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_linux.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_transport.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
