# Each library offers the headers of its own folders, and only those, to
# itself and to what links it: the folders (or single headers) are linked
# into a folder of the build tree named after the library, and that folder
# is the library's include path. The repository's root is nobody's include
# path, so a file that includes a header of a library its target does not
# link fails to compile, and the build keeps the layers apart as
# scripts/check-layout says they are.
function(ostrel_offer_headers target)
  set(root ${CMAKE_BINARY_DIR}/offered-headers/${target})
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "ostrel_offer_headers(${target}): no ${path}")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${path})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
