# Run by cpack on the staged files, before they are packed: Debian keeps games in /usr/games,
# not /usr/bin.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/usr/bin/vortanix"
  "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/vortanix")
foreach(binary ${staged})
  get_filename_component(bin_dir ${binary} DIRECTORY)
  get_filename_component(usr_dir ${bin_dir} DIRECTORY)
  file(MAKE_DIRECTORY ${usr_dir}/games)
  file(RENAME ${binary} ${usr_dir}/games/vortanix)
  file(GLOB left ${bin_dir}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin_dir})
  endif()
endforeach()
if(NOT staged)
  message(FATAL_ERROR "no usr/bin/vortanix staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
