# The Windows game's resources, compiled by windres: the icon (the drawn sizes up to 256 pixels
# in one .ico, made by icotool) and the version information Explorer shows.
enable_language(RC)
find_program(VORTANIX_ICOTOOL icotool REQUIRED)
set(VORTANIX_ICO ${CMAKE_BINARY_DIR}/generated/vortanix.ico)
set(VORTANIX_ICO_SIZES 16 32 48 64 128 256)
set(VORTANIX_ICO_INPUTS)
foreach(size ${VORTANIX_ICO_SIZES})
  list(APPEND VORTANIX_ICO_INPUTS ${VORTANIX_ICON_DIR}/hicolor/${size}x${size}/apps/vortanix.png)
endforeach()
add_custom_command(
  OUTPUT ${VORTANIX_ICO}
  COMMAND ${VORTANIX_ICOTOOL} -c -o ${VORTANIX_ICO} ${VORTANIX_ICO_INPUTS}
  DEPENDS ${VORTANIX_ICO_INPUTS}
  COMMENT "Making the Windows icon")
set(VORTANIX_RC ${CMAKE_BINARY_DIR}/generated/vortanix.rc)
configure_file(${CMAKE_SOURCE_DIR}/cmake/vortanix.rc.in ${VORTANIX_RC} @ONLY)
set_source_files_properties(${VORTANIX_RC} PROPERTIES OBJECT_DEPENDS ${VORTANIX_ICO})
target_sources(vortanix PRIVATE ${VORTANIX_RC})
