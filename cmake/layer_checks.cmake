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
vortanix_layer_check(game_refuses_services_internal vortanix_game
                     game_includes_services_internal.cpp
                     REFUSES services/internal/host_in_use.h)
vortanix_layer_check(game_sees_services vortanix_game game_includes_services.cpp)
vortanix_layer_check(game_keeps_to_its_layer vortanix_game game_keeps_to_its_layer.cpp)

# The compiler sees only what is written from a layer's root; the source check reads every
# source file of every layer (tools/layer_check) and refuses any include, quoted or angled and
# with ".." too, outside the layer's rule, and JavaScript in C++, file opening and clock
# readings outside the places allowed them.
add_test(NAME layers_sources COMMAND layer_check ${CMAKE_SOURCE_DIR}/src)
set_tests_properties(layers_sources PROPERTIES LABELS layers)

# Each case reads one file of tests/layers as if it stood in src/FOLDER and expects the lines
# REFUSES names, in order (each written as the check prints it); a case with none expects the
# file to pass.
function(vortanix_source_check name folder source)
  cmake_parse_arguments(CHECK "" "" "REFUSES" ${ARGN})
  add_test(NAME layers_source_${name}
    COMMAND layer_check ${CMAKE_SOURCE_DIR}/src --as ${folder}
            ${CMAKE_SOURCE_DIR}/tests/layers/${source})
  if(CHECK_REFUSES)
    set(expected)
    foreach(line ${CHECK_REFUSES})
      string(REGEX REPLACE "([][.*+?()^$|\\])" "\\\\\\1" line "${line}")
      list(APPEND expected "${line}")
    endforeach()
    list(JOIN expected ".*" expected)
    set_tests_properties(layers_source_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endif()
  set_tests_properties(layers_source_${name} PROPERTIES LABELS layers)
endfunction()

set(game_rule "game may include only services, game, screen, input and the standard library")
vortanix_source_check(game_refuses_sdl game game_includes_sdl.cpp
                      REFUSES "includes <SDL2/SDL.h> (SDL), but ${game_rule}")
vortanix_source_check(game_refuses_png game game_includes_png.cpp
                      REFUSES "includes <png.h> (libpng), but ${game_rule}")
vortanix_source_check(game_refuses_files_by_dots game game_includes_files_by_dots.cpp
                      REFUSES "includes \"../files/whole_file.h\" (a header of files), but ${game_rule}")
vortanix_source_check(game_refuses_pacer_by_dots game game_includes_pacer_by_dots.cpp
                      REFUSES "includes \"../hosts/frame_pacer.h\" (a header of hosts), but ${game_rule}")
vortanix_source_check(game_refuses_services_internal game game_includes_services_internal.cpp
                      REFUSES "(a header of services/internal), but ${game_rule}")
vortanix_source_check(game_refuses_host game game_includes_host.cpp
                      REFUSES "(a header of hosts/script), but ${game_rule}")
vortanix_source_check(game_refuses_files game game_includes_files.cpp
                      REFUSES "(a header of files), but ${game_rule}")
vortanix_source_check(host_refuses_other_host hosts/script host_includes_host.cpp
                      REFUSES "(a header of hosts/sdl), but hosts/script may include only services, hosts,")
vortanix_source_check(window_refuses_files hosts/sdl window_includes_files.cpp
                      REFUSES "(a header of files), but hosts/sdl may include only services, hosts,")
set(opening_rule "(file opening), which only files, hosts/sdl/quiet_stderr.h")
vortanix_source_check(game_refuses_file_opening game game_opens_files.cpp
                      REFUSES ":9: uses fopen ${opening_rule}" ":11: uses ofstream ${opening_rule}"
                              ":12: uses open ${opening_rule}")
set(clock_rule "(clock reading), which only hosts/sdl, hosts/web, app/session, app/best_wins")
vortanix_source_check(game_refuses_clocks game game_reads_clocks.cpp
                      REFUSES ":12: uses clock_gettime ${clock_rule}"
                              ":13: uses steady_clock ${clock_rule}"
                              ":14: uses SDL_GetTicks ${clock_rule}"
                              ":14: uses emscripten_get_now ${clock_rule}"
                              ":14: uses time ${clock_rule}")
vortanix_source_check(game_refuses_page_script game game_runs_page_script.cpp
                      REFUSES "includes <emscripten.h> (emscripten), but ${game_rule}"
                              ":5: uses EM_JS (JavaScript in C++), which only hosts/web may use")
vortanix_source_check(app_refuses_hall app/runs app_includes_hall.cpp
                      REFUSES "includes <sqlite3.h> (SQLite), but app/runs may include only"
                              "includes \"hall/hall_store.h\" (a header of hall), but app/runs")
vortanix_source_check(folder_without_rule platform game_includes_services.cpp
                      REFUSES "src/platform is in no layer")
vortanix_source_check(game_keeps_to_its_layer game game_keeps_to_its_layer.cpp)
vortanix_source_check(game_sees_services game game_includes_services.cpp)
