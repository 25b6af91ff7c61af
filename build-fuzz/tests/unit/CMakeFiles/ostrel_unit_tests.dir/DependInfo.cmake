
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i10/tests/unit/app_delegate_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/app_delegate_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/app_delegate_test.cpp.o.d"
  "/work/wt/i10/tests/unit/bridge_renderer_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/bridge_renderer_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/bridge_renderer_test.cpp.o.d"
  "/work/wt/i10/tests/unit/client_handler_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/client_handler_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/client_handler_test.cpp.o.d"
  "/work/wt/i10/tests/unit/command_line_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/command_line_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/command_line_test.cpp.o.d"
  "/work/wt/i10/tests/unit/context_menus_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/context_menus_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/context_menus_test.cpp.o.d"
  "/work/wt/i10/tests/unit/desktop_functions_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/desktop_functions_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/desktop_functions_test.cpp.o.d"
  "/work/wt/i10/tests/unit/dispatcher_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/dispatcher_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/dispatcher_test.cpp.o.d"
  "/work/wt/i10/tests/unit/document_trust_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/document_trust_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/document_trust_test.cpp.o.d"
  "/work/wt/i10/tests/unit/extension_source_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/extension_source_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/extension_source_test.cpp.o.d"
  "/work/wt/i10/tests/unit/jsc_strings_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/jsc_strings_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/jsc_strings_test.cpp.o.d"
  "/work/wt/i10/tests/unit/linux_platform_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/linux_platform_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/linux_platform_test.cpp.o.d"
  "/work/wt/i10/tests/unit/menu_delegate_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/menu_delegate_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/menu_delegate_test.cpp.o.d"
  "/work/wt/i10/tests/unit/message_codec_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/message_codec_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/message_codec_test.cpp.o.d"
  "/work/wt/i10/tests/unit/native_menus_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/native_menus_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/native_menus_test.cpp.o.d"
  "/work/wt/i10/tests/unit/startup_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/startup_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/startup_test.cpp.o.d"
  "/work/wt/i10/tests/unit/value_conversion_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/value_conversion_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/value_conversion_test.cpp.o.d"
  "/work/wt/i10/tests/unit/values_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/values_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/values_test.cpp.o.d"
  "/work/wt/i10/tests/unit/window_support_test.cpp" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/window_support_test.cpp.o" "gcc" "tests/unit/CMakeFiles/ostrel_unit_tests.dir/window_support_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i10/build-fuzz/dispatcher/CMakeFiles/ostrel_dispatcher.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/app/CMakeFiles/ostrel_app.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/renderer/CMakeFiles/ostrel_renderer.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/client/CMakeFiles/ostrel_client.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_linux.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_transport.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/tests/fakes/CMakeFiles/ostrel_fakes.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_gtk.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_webprocess.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/services/CMakeFiles/ostrel_services.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/local/CMakeFiles/ostrel_local.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/common/CMakeFiles/ostrel_common.dir/DependInfo.cmake"
  "/work/wt/i10/build-fuzz/platform/CMakeFiles/ostrel_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
