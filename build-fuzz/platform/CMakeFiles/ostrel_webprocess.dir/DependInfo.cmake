
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/platform/webprocess/extension_host.cpp" "platform/CMakeFiles/ostrel_webprocess.dir/webprocess/extension_host.cpp.o" "gcc" "platform/CMakeFiles/ostrel_webprocess.dir/webprocess/extension_host.cpp.o.d"
  "/work/wt/i10/platform/webprocess/jsc_script.cpp" "platform/CMakeFiles/ostrel_webprocess.dir/webprocess/jsc_script.cpp.o" "gcc" "platform/CMakeFiles/ostrel_webprocess.dir/webprocess/jsc_script.cpp.o.d"
  "/work/wt/i10/platform/webprocess/no_cookie_store.cpp" "platform/CMakeFiles/ostrel_webprocess.dir/webprocess/no_cookie_store.cpp.o" "gcc" "platform/CMakeFiles/ostrel_webprocess.dir/webprocess/no_cookie_store.cpp.o.d"
  "/work/wt/i10/platform/webprocess/web_page_browser.cpp" "platform/CMakeFiles/ostrel_webprocess.dir/webprocess/web_page_browser.cpp.o" "gcc" "platform/CMakeFiles/ostrel_webprocess.dir/webprocess/web_page_browser.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/common/CMakeFiles/ostrel_common.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_linux.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_transport.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
