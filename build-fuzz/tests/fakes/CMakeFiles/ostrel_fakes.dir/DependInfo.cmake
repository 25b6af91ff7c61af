
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/tests/fakes/fake_desktop.cpp" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_desktop.cpp.o" "gcc" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_desktop.cpp.o.d"
  "/work/wt/i10/tests/fakes/fake_desktop_services.cpp" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_desktop_services.cpp.o" "gcc" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_desktop_services.cpp.o.d"
  "/work/wt/i10/tests/fakes/fake_main_loop.cpp" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_main_loop.cpp.o" "gcc" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_main_loop.cpp.o.d"
  "/work/wt/i10/tests/fakes/fake_main_thread.cpp" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_main_thread.cpp.o" "gcc" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_main_thread.cpp.o.d"
  "/work/wt/i10/tests/fakes/fake_menus.cpp" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_menus.cpp.o" "gcc" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_menus.cpp.o.d"
  "/work/wt/i10/tests/fakes/fake_script.cpp" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_script.cpp.o" "gcc" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_script.cpp.o.d"
  "/work/wt/i10/tests/fakes/fake_windows.cpp" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_windows.cpp.o" "gcc" "tests/fakes/CMakeFiles/ostrel_fakes.dir/fake_windows.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
