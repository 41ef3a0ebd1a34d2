# Every target sees the headers of its own folders and of the targets it links, and nothing
# else: an include of any other folder is a build error, as is a lower engine layer that
# reaches up. Each target has an include root of its own in the build folder,
# build/include/<target>/, in which its folders appear under their repository paths as
# symbolic links to the sources, so includes keep the repository's spelling
# ("engine/core/log.h") and an edited header is seen at once. The root is published to the
# target's dependents (kept to itself for an executable).
#
# orvane_headers(TARGET FOLDER [EXCEPT SUB...]): FOLDER (relative to the repository) appears in
# TARGET's root, without its sub-folders SUB (the folders of other targets inside it).
function(orvane_headers target folder)
  cmake_parse_arguments(H "" "" "EXCEPT" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(from ${PROJECT_SOURCE_DIR}/${folder})
  set(to ${root}/${folder})
  if(NOT IS_DIRECTORY ${from})
    message(FATAL_ERROR "orvane_headers(${target}): no folder ${folder}")
  endif()
  get_filename_component(parent ${to} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT H_EXCEPT)
    if(EXISTS ${to} AND NOT IS_SYMLINK ${to})
      file(REMOVE_RECURSE ${to})  # an earlier configure's folder of links
    endif()
    orvane_link(${from} ${to})
  else()
    if(IS_SYMLINK ${to})
      file(REMOVE ${to})
    endif()
    file(MAKE_DIRECTORY ${to})
    # Globbed at every build, so a file added to the folder configures again.
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*)
    list(REMOVE_ITEM entries ${H_EXCEPT})
    file(GLOB stale LIST_DIRECTORIES true RELATIVE ${to} ${to}/*)
    list(REMOVE_ITEM stale ${entries})
    foreach(entry IN LISTS stale)
      file(REMOVE ${to}/${entry})
    endforeach()
    foreach(entry IN LISTS entries)
      orvane_link(${from}/${entry} ${to}/${entry})
    endforeach()
  endif()
  get_target_property(roots ${target} ORVANE_INCLUDE_ROOT)
  if(NOT roots)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(scope INTERFACE)
    elseif(type STREQUAL "EXECUTABLE")
      set(scope PRIVATE)
    else()
      set(scope PUBLIC)
    endif()
    target_include_directories(${target} ${scope} ${root})
    set_target_properties(${target} PROPERTIES ORVANE_INCLUDE_ROOT ${root})
  endif()
endfunction()

function(orvane_link from to)
  file(CREATE_LINK ${from} ${to} SYMBOLIC RESULT failed)
  if(failed)
    message(FATAL_ERROR "cannot link ${to} to ${from}: ${failed}")
  endif()
endfunction()
