# The Windows game's resources, compiled by windres: the icon (the sizes that cmake/icon.cmake
# draws, 16 to 256 pixels, in one .ico made by icotool) and the version information that
# Explorer shows.
enable_language(RC)
find_program(VORTANIX_ICOTOOL icotool REQUIRED)
set(VORTANIX_ICO ${CMAKE_BINARY_DIR}/generated/vortanix.ico)
add_custom_command(
  OUTPUT ${VORTANIX_ICO}
  COMMAND ${VORTANIX_ICOTOOL} -c -o ${VORTANIX_ICO} ${VORTANIX_ICON_FILES}
  DEPENDS ${VORTANIX_ICON_FILES}
  COMMENT "Making the Windows icon")
set(VORTANIX_RC ${CMAKE_BINARY_DIR}/generated/vortanix.rc)
configure_file(${CMAKE_SOURCE_DIR}/cmake/vortanix.rc.in ${VORTANIX_RC} @ONLY)
set_source_files_properties(${VORTANIX_RC} PROPERTIES OBJECT_DEPENDS ${VORTANIX_ICO})
target_sources(vortanix PRIVATE ${VORTANIX_RC})
