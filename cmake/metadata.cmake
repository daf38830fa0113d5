# The manual page vortanix(6) and the AppStream metadata: installed, and checked by the tests
# (groff prints nothing with all its warnings on; appstreamcli validates the metadata).
include(GNUInstallDirs)

set(VORTANIX_APP_ID local.vortanix.Vortanix)
set(VORTANIX_METAINFO ${CMAKE_SOURCE_DIR}/doc/${VORTANIX_APP_ID}.metainfo.xml)
set(VORTANIX_MAN_PAGE ${CMAKE_BINARY_DIR}/doc/vortanix.6)

configure_file(doc/vortanix.6.in ${VORTANIX_MAN_PAGE} @ONLY)
# Compressed, as manual pages are installed (gzip -n: the same bytes from every build).
add_custom_command(
  OUTPUT ${VORTANIX_MAN_PAGE}.gz
  COMMAND gzip -9nc ${VORTANIX_MAN_PAGE} > ${VORTANIX_MAN_PAGE}.gz
  DEPENDS ${VORTANIX_MAN_PAGE}
  COMMENT "Compressing the manual page")
add_custom_target(vortanix_man_page ALL DEPENDS ${VORTANIX_MAN_PAGE}.gz)

install(FILES ${VORTANIX_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VORTANIX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

if(VORTANIX_TESTS)
  add_test(NAME man_page COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/check_man_page.sh
                                 ${VORTANIX_MAN_PAGE} $<TARGET_FILE:vortanix>)
  add_test(NAME metainfo COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/check_metainfo.sh
                                 ${VORTANIX_METAINFO} ${CMAKE_SOURCE_DIR}/src/hosts/sdl/vortanix.desktop
                                 ${PROJECT_VERSION})
  set_tests_properties(man_page metainfo PROPERTIES LABELS package TIMEOUT 120)
endif()
