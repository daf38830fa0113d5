# The window host (SDL2): a window with pointer, keyboard and speaker. Built into the
# `vortanix` executable when VORTANIX_WINDOW is on; the app layer's window launcher uses it.
if(NOT VORTANIX_WINDOW)
  return()
endif()

include(GNUInstallDirs)
find_package(SDL2 REQUIRED CONFIG)

vortanix_layer(vortanix_window SOURCES src/hosts/sdl/*.cpp SEES services hosts hosts/sdl)
# SDL stays private: no SDL header is seen above src/hosts/sdl.
target_link_libraries(vortanix_window PUBLIC vortanix_hosts PRIVATE SDL2::SDL2)
# The display's loss is heard through libX11, looked up at run time (libdl before C library 2.34).
target_link_libraries(vortanix_window PRIVATE ${CMAKE_DL_LIBS})

# The app layer's launcher (src/app/session/window_launch.cpp) opens the window through it.
target_link_libraries(vortanix_app PUBLIC vortanix_window)
target_compile_definitions(vortanix_app PRIVATE VORTANIX_WINDOW_HOST=1)
target_link_libraries(vortanix PRIVATE vortanix_window)

install(FILES src/hosts/sdl/vortanix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

if(VORTANIX_TESTS)
  # End to end in a real X server (Xvfb): pointer, clicks and keys from xdotool, the window
  # read back with ImageMagick, the speaker through SDL's disk audio driver.
  add_executable(vortanix_tone_check tests/window/tone_check.cpp)
  # The game with SDL's virtual game controller plugged in, worked from the test.
  add_executable(vortanix_pad_rig tests/window/pad_rig.cpp)
  vortanix_sees(vortanix_pad_rig ${VORTANIX_APP_FOLDERS})
  target_link_libraries(vortanix_pad_rig PRIVATE vortanix_app SDL2::SDL2)
  set(VORTANIX_WINDOW_TEST_ENV
    "VORTANIX=$<TARGET_FILE:vortanix>"
    "TONE_CHECK=$<TARGET_FILE:vortanix_tone_check>"
    "PAD_RIG=$<TARGET_FILE:vortanix_pad_rig>"
    "TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    "BUILD_DIR=${CMAKE_BINARY_DIR}"
    "SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}")
  # They wait on what a window shows (a picture stays on show for half a second): label window
  # and RUN_SERIAL, so that ctest runs each alone, never beside a build step, the browser or
  # another window test. Every new window test is registered the same way.
  # The tests of the window build that start no X server (the installed files, the game with
  # no display to open) are ordinary tests, run beside the others.
  set(VORTANIX_WINDOW_TESTS_WITHOUT_X test_install test_no_display)
  file(GLOB VORTANIX_WINDOW_TESTS CONFIGURE_DEPENDS tests/window/test_*.sh)
  foreach(script ${VORTANIX_WINDOW_TESTS})
    get_filename_component(name ${script} NAME_WE)
    set(alone LABELS window RUN_SERIAL TRUE)
    if(name IN_LIST VORTANIX_WINDOW_TESTS_WITHOUT_X)
      set(alone "")
    endif()
    string(REGEX REPLACE "^test_" "window_" name ${name})
    add_test(NAME ${name} COMMAND bash ${script})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VORTANIX_WINDOW_TEST_ENV}" TIMEOUT 300
                                            ${alone})
  endforeach()
  # The game that finds no display has started SDL's video, whose D-Bus library keeps memory
  # to the end: leak reports off for it, as for the window tests (the asan-window preset).
  set_tests_properties(window_no_display PROPERTIES
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
endif()
# The screen, reduce-flashes and sound-cues, once more through SDL's renderer (as with a
# graphics card) instead of the framebuffer the game uses where drawing is done by the processor.
if(VORTANIX_TESTS)
  add_test(NAME window_screen_renderer COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/test_screen.sh)
  set_tests_properties(window_screen_renderer PROPERTIES
    ENVIRONMENT "${VORTANIX_WINDOW_TEST_ENV};SDL_RENDER_DRIVER=software" TIMEOUT 300 LABELS window
    RUN_SERIAL TRUE)
  add_test(NAME window_reduce_flashes_renderer
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/test_reduce_flashes.sh)
  set_tests_properties(window_reduce_flashes_renderer PROPERTIES
    ENVIRONMENT "${VORTANIX_WINDOW_TEST_ENV};SDL_RENDER_DRIVER=software" TIMEOUT 300 LABELS window
    RUN_SERIAL TRUE)
  add_test(NAME window_sound_cues_renderer
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/test_sound_cues.sh)
  set_tests_properties(window_sound_cues_renderer PROPERTIES
    ENVIRONMENT "${VORTANIX_WINDOW_TEST_ENV};SDL_RENDER_DRIVER=software" TIMEOUT 300 LABELS window
    RUN_SERIAL TRUE)
endif()

# The keyboard translation from hand-built SDL events: links SDL, opens nothing.
if(VORTANIX_TESTS)
  find_package(GTest REQUIRED)
  add_executable(vortanix_keyboard_tests tests/window/keyboard_translation_test.cpp)
  target_link_libraries(vortanix_keyboard_tests PRIVATE vortanix_window vortanix_core SDL2::SDL2
                                                        GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(vortanix_keyboard_tests DISCOVERY_TIMEOUT 60)
  # The window's pads with SDL's virtual game controller: no device and no window. SDL's joystick
  # start-up (udev, HID) keeps memory to the end: leak reports off, as for the window tests.
  # Beside it, one pad timeline played to the window's pad and to the page's input (built
  # natively: tests/CMakeLists.txt), which must give the game the same mouse.
  add_executable(vortanix_pad_tests tests/window/sdl_pad_test.cpp
                                    tests/window/pad_timeline_test.cpp)
  target_link_libraries(vortanix_pad_tests PRIVATE vortanix_window vortanix_page_input
                                                   vortanix_core SDL2::SDL2
                                                   GTest::gtest GTest::gtest_main)
  target_compile_definitions(vortanix_pad_tests PRIVATE
    VORTANIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(vortanix_pad_tests DISCOVERY_TIMEOUT 60 PROPERTIES
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
endif()
