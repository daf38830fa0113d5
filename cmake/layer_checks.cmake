# The layers refuse a wrong include: each check compiles one file the way a layer's own sources
# are compiled (seeing only that layer's include folder) and expects the compiler to stop at the
# header named. The last check is the control: an include the layer may make compiles.
function(vortanix_layer_check name layer source)
  cmake_parse_arguments(CHECK "" "REFUSES" "" ${ARGN})
  add_test(NAME layers_${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
            -I${CMAKE_BINARY_DIR}/layers/${layer} ${CMAKE_SOURCE_DIR}/tests/layers/${source})
  if(CHECK_REFUSES)
    # GCC says "<header>: No such file", Clang "'<header>' file not found".
    string(REPLACE "." "\\." header "${CHECK_REFUSES}")
    set_tests_properties(layers_${name} PROPERTIES WILL_FAIL FALSE
      PASS_REGULAR_EXPRESSION "${header}'? ?(: No such file| file not found)")
  endif()
  set_tests_properties(layers_${name} PROPERTIES LABELS layers)
endfunction()

vortanix_layer_check(game_refuses_host vortanix_game game_includes_host.cpp
                     REFUSES hosts/script/virtual_device.h)
vortanix_layer_check(game_refuses_files vortanix_game game_includes_files.cpp
                     REFUSES files/output_file.h)
vortanix_layer_check(host_refuses_other_host vortanix_script_host host_includes_host.cpp
                     REFUSES hosts/sdl/sdl_video.h)
if(TARGET vortanix_window)
  vortanix_layer_check(window_refuses_files vortanix_window window_includes_files.cpp
                       REFUSES files/screen_png.h)
endif()
vortanix_layer_check(game_sees_services vortanix_game game_includes_services.cpp)
