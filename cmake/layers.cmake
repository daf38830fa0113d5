# vortanix_layer(TARGET SOURCES GLOB... [EXCLUDE FILE...] SEES LAYER...)
#
# A static library of one layer whose sources see only the headers of the layers named after
# SEES (see vortanix_sees). An include across the line fails the build.
#
# Where a job is done by Windows' own means, NAME_windows.cpp takes the place of NAME.cpp in the
# Windows build; elsewhere it is left out.
function(vortanix_layer target)
  cmake_parse_arguments(LAYER "" "" "SOURCES;EXCLUDE;SEES" ${ARGN})
  set(sources)
  foreach(pattern ${LAYER_SOURCES})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
    list(APPEND sources ${found})
  endforeach()
  foreach(excluded ${LAYER_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()
  foreach(source ${sources})
    if(source MATCHES "^(.*)_windows\\.cpp$")
      if(WIN32)
        list(REMOVE_ITEM sources "${CMAKE_MATCH_1}.cpp")
      else()
        list(REMOVE_ITEM sources "${source}")
      endif()
    endif()
  endforeach()
  add_library(${target} STATIC ${sources})
  vortanix_sees(${target} ${LAYER_SEES})
endfunction()

# vortanix_sees(TARGET LAYER...)
#
# Compiles TARGET's sources against an include folder of its own in the build tree, holding
# links to just the headers of the layers named. A layer named as a folder brings the headers
# in that folder, not its subfolders: `hosts` is what every host shares, `hosts/script`,
# `hosts/sdl` and `hosts/web` the hosts, each named on its own. Entry points (the program's
# main, the page's) use it too, so they see only the layers they put together.
function(vortanix_sees target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${root})
  foreach(layer ${ARGN})
    file(GLOB headers LIST_DIRECTORIES false CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/src/${layer}/*.h)
    file(MAKE_DIRECTORY ${root}/${layer})
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${layer}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()
