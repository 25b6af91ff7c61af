file(REMOVE_RECURSE
  "CMakeFiles/ostrel_app.dir/app_delegate.cpp.o"
  "CMakeFiles/ostrel_app.dir/app_delegate.cpp.o.d"
  "CMakeFiles/ostrel_app.dir/client_window_delegate.cpp.o"
  "CMakeFiles/ostrel_app.dir/client_window_delegate.cpp.o.d"
  "CMakeFiles/ostrel_app.dir/command_line_settings.cpp.o"
  "CMakeFiles/ostrel_app.dir/command_line_settings.cpp.o.d"
  "CMakeFiles/ostrel_app.dir/document_arguments.cpp.o"
  "CMakeFiles/ostrel_app.dir/document_arguments.cpp.o.d"
  "CMakeFiles/ostrel_app.dir/editing_shortcuts.cpp.o"
  "CMakeFiles/ostrel_app.dir/editing_shortcuts.cpp.o.d"
  "CMakeFiles/ostrel_app.dir/javascript_literal.cpp.o"
  "CMakeFiles/ostrel_app.dir/javascript_literal.cpp.o.d"
  "CMakeFiles/ostrel_app.dir/main_window_state.cpp.o"
  "CMakeFiles/ostrel_app.dir/main_window_state.cpp.o.d"
  "CMakeFiles/ostrel_app.dir/recent_documents_menu.cpp.o"
  "CMakeFiles/ostrel_app.dir/recent_documents_menu.cpp.o.d"
  "CMakeFiles/ostrel_app.dir/start_url.cpp.o"
  "CMakeFiles/ostrel_app.dir/start_url.cpp.o.d"
  "CMakeFiles/ostrel_app.dir/startup_sequence.cpp.o"
  "CMakeFiles/ostrel_app.dir/startup_sequence.cpp.o.d"
  "libostrel_app.a"
  "libostrel_app.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ostrel_app.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
