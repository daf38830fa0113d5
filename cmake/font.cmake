# The 8 x 16 text font, turned into a C++ table at build time from Debian's console font
# (package console-setup-linux). Sets VORTANIX_FONT_SOURCE to the generated source.

set(VORTANIX_CONSOLE_FONT "/usr/share/consolefonts/Lat15-Terminus16.psf.gz"
    CACHE FILEPATH "PC console font (PSF, 8 x 16) the text glyphs are taken from")
if(NOT EXISTS "${VORTANIX_CONSOLE_FONT}")
  message(FATAL_ERROR
    "The text font ${VORTANIX_CONSOLE_FONT} is missing. Install the Debian package "
    "console-setup-linux (apt-get install console-setup-linux), or point VORTANIX_CONSOLE_FONT "
    "at an 8 x 16 PSF console font.")
endif()

set(VORTANIX_FONT_GENERATOR_SOURCE "${CMAKE_CURRENT_LIST_DIR}/psf_to_font_table.cpp")
set(VORTANIX_FONT_SOURCE "${CMAKE_BINARY_DIR}/generated/font_table.cpp")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/generated")

if(NOT CMAKE_CROSSCOMPILING)
  # The usual case: the generator is a target of this build and runs when its input changes.
  find_package(ZLIB REQUIRED)
  add_executable(psf_to_font_table "${VORTANIX_FONT_GENERATOR_SOURCE}")
  target_link_libraries(psf_to_font_table PRIVATE ZLIB::ZLIB)
  add_custom_command(
    OUTPUT "${VORTANIX_FONT_SOURCE}"
    COMMAND psf_to_font_table "${VORTANIX_CONSOLE_FONT}" "${VORTANIX_FONT_SOURCE}"
    DEPENDS psf_to_font_table "${VORTANIX_CONSOLE_FONT}"
    COMMENT "Generating the text font table from ${VORTANIX_CONSOLE_FONT}"
    VERBATIM)
else()
  # Cross builds (the browser build) cannot run their own executables: build the generator with
  # the machine's C++ compiler and run it while configuring.
  find_program(VORTANIX_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
  set(generator "${CMAKE_BINARY_DIR}/generated/psf_to_font_table")
  execute_process(
    COMMAND "${VORTANIX_HOST_CXX}" -std=c++17 -O1 -o "${generator}"
            "${VORTANIX_FONT_GENERATOR_SOURCE}" -lz
    RESULT_VARIABLE result ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Building the font generator with ${VORTANIX_HOST_CXX} failed "
                        "(it needs the Debian package zlib1g-dev):\n${output}")
  endif()
  execute_process(
    COMMAND "${generator}" "${VORTANIX_CONSOLE_FONT}" "${VORTANIX_FONT_SOURCE}"
    RESULT_VARIABLE result ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Generating the text font table failed:\n${output}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${VORTANIX_FONT_GENERATOR_SOURCE}" "${VORTANIX_CONSOLE_FONT}")
  unset(generator)
endif()
