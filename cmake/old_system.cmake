# The builds for old Linux systems (cmake/old_linux_toolchain.cmake): every program of the build
# links the C library functions that the static C++ runtime and unwinder need beyond what old
# C libraries have. Included last, when every program is defined.
if(NOT VORTANIX_OLD_SYSTEM)
  return()
endif()
add_library(vortanix_old_c_library OBJECT src/old_system/old_c_library.cpp)

function(vortanix_link_old_c_library dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE vortanix_old_c_library)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    vortanix_link_old_c_library(${subdir})
  endforeach()
endfunction()
vortanix_link_old_c_library(${CMAKE_SOURCE_DIR})
