file(REMOVE_RECURSE
  "CMakeFiles/ostrel_page"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/ostrel_page.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
