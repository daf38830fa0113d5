# The game's icon, drawn at build time by the game's own drawing code (tools/draw_icon.cpp):
# <build>/icons/hicolor/NxN/apps/vortanix.png in the sizes of the desktop's icon theme (also
# there for the page to use), and <build>/generated/icon_pixels.h, the 48 x 48 image that the
# window sets as its icon.
include(GNUInstallDirs)

add_executable(draw_icon tools/draw_icon.cpp)
target_link_libraries(draw_icon PRIVATE vortanix_core vortanix_files)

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
  COMMAND draw_icon ${VORTANIX_ICON_DIR} ${VORTANIX_ICON_HEADER}
  DEPENDS draw_icon
  COMMENT "Drawing the icon")
add_custom_target(vortanix_icon ALL DEPENDS ${VORTANIX_ICON_FILES} ${VORTANIX_ICON_HEADER})

if(TARGET vortanix_window)
  target_sources(vortanix_window PRIVATE ${VORTANIX_ICON_HEADER})
  target_include_directories(vortanix_window PRIVATE ${CMAKE_BINARY_DIR}/generated)
endif()

install(DIRECTORY ${VORTANIX_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
