# The game's icon, drawn at build time by the game's own drawing code (tools/draw_icon.cpp):
# <build>/icons/hicolor/NxN/apps/vortanix.png in the sizes of the desktop's icon theme (also
# there for the page to use), and <build>/generated/icon_pixels.h, the 48 x 48 image that the
# window sets as its icon.
include(GNUInstallDirs)

# A cross build cannot run what it builds: it runs a draw_icon built for this machine from the
# same sources (tools/cross-build.sh builds one), which draws the same pixels.
if(CMAKE_CROSSCOMPILING)
  set(VORTANIX_DRAW_ICON "" CACHE FILEPATH "draw_icon built for the machine that builds")
  if(NOT EXISTS "${VORTANIX_DRAW_ICON}")
    message(FATAL_ERROR "A cross build needs VORTANIX_DRAW_ICON, the path of a draw_icon built "
                        "for this machine (tools/cross-build.sh builds one)")
  endif()
  set(draw_icon "${VORTANIX_DRAW_ICON}")
else()
  add_executable(draw_icon tools/draw_icon.cpp)
  target_link_libraries(draw_icon PRIVATE vortanix_core vortanix_files)
  set(draw_icon draw_icon)
endif()

set(VORTANIX_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(VORTANIX_ICON_HEADER ${CMAKE_BINARY_DIR}/generated/icon_pixels.h)
set(VORTANIX_ICON_SIZES 16 32 48 64 128 256)
set(VORTANIX_ICON_FILES)
foreach(size ${VORTANIX_ICON_SIZES})
  list(APPEND VORTANIX_ICON_FILES ${VORTANIX_ICON_DIR}/hicolor/${size}x${size}/apps/vortanix.png)
endforeach()
add_custom_command(
  OUTPUT ${VORTANIX_ICON_FILES} ${VORTANIX_ICON_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${draw_icon} ${VORTANIX_ICON_DIR} ${VORTANIX_ICON_HEADER}
  DEPENDS ${draw_icon}
  COMMENT "Drawing the icon")
add_custom_target(vortanix_icon ALL DEPENDS ${VORTANIX_ICON_FILES} ${VORTANIX_ICON_HEADER})
unset(draw_icon)

if(TARGET vortanix_window)
  target_sources(vortanix_window PRIVATE ${VORTANIX_ICON_HEADER})
  target_include_directories(vortanix_window PRIVATE ${CMAKE_BINARY_DIR}/generated)
endif()

install(DIRECTORY ${VORTANIX_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
