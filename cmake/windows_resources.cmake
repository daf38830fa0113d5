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
# The window program and its console twin (vortanix.com) carry the same icon, each with its own
# file name and description.
function(vortanix_windows_resources target file description)
  set(VORTANIX_RC_FILE ${file})
  set(VORTANIX_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_BINARY_DIR}/generated/${file}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/vortanix.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${VORTANIX_ICO})
  target_sources(${target} PRIVATE ${rc})
endfunction()
vortanix_windows_resources(vortanix vortanix.exe "Vortanix, a first-person space shooter")
vortanix_windows_resources(vortanix_console_twin vortanix.com
                           "Vortanix for the command prompt")
