# Finds OpenCV's modules (the components asked for, such as core and imgproc) as Debian's split
# packages install them (libopencv-core-dev, libopencv-imgproc-dev): headers and libraries
# without OpenCV's own CMake package files, which only come with libopencv-dev and every other
# OpenCV module. Defines an imported target opencv_<component> for each, as those files do.
find_path(OpenCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4)
mark_as_advanced(OpenCV_INCLUDE_DIR)
set(OpenCV_LIBS "")
foreach(component IN LISTS OpenCV_FIND_COMPONENTS)
  find_library(OpenCV_${component}_LIBRARY opencv_${component})
  find_path(OpenCV_${component}_INCLUDE_DIR opencv2/${component}.hpp PATH_SUFFIXES opencv4)
  mark_as_advanced(OpenCV_${component}_LIBRARY OpenCV_${component}_INCLUDE_DIR)
  if(OpenCV_${component}_LIBRARY AND OpenCV_${component}_INCLUDE_DIR)
    set(OpenCV_${component}_FOUND TRUE)
    if(NOT TARGET opencv_${component})
      add_library(opencv_${component} UNKNOWN IMPORTED)
      set_target_properties(opencv_${component} PROPERTIES
        IMPORTED_LOCATION "${OpenCV_${component}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${OpenCV_${component}_INCLUDE_DIR}")
    endif()
    list(APPEND OpenCV_LIBS opencv_${component})
  endif()
endforeach()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OpenCV REQUIRED_VARS OpenCV_INCLUDE_DIR HANDLE_COMPONENTS)
