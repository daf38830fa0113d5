# The Debian package: `cpack -G DEB` in a build folder (after building it) makes
# vortanix_<version>_<arch>.deb with the game where Debian puts games (/usr/games), its desktop
# entry, icons, manual page and AppStream metadata, and the dependencies worked out by
# dpkg-shlibdeps from the libraries the binary links.
include(GNUInstallDirs)

set(VORTANIX_DEB_DOC ${CMAKE_BINARY_DIR}/debian-doc)
configure_file(doc/debian/changelog.in ${VORTANIX_DEB_DOC}/changelog @ONLY)
add_custom_command(
  OUTPUT ${VORTANIX_DEB_DOC}/changelog.gz
  COMMAND gzip -9nc ${VORTANIX_DEB_DOC}/changelog > ${VORTANIX_DEB_DOC}/changelog.gz
  DEPENDS ${VORTANIX_DEB_DOC}/changelog)
add_custom_target(vortanix_deb_changelog ALL DEPENDS ${VORTANIX_DEB_DOC}/changelog.gz)
# Only the package carries Debian's copyright and changelog files.
install(FILES doc/debian/copyright ${VORTANIX_DEB_DOC}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vortanix COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES doc/debian/lintian-overrides RENAME vortanix
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME vortanix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vortanix developers")
set(CPACK_PACKAGE_CONTACT "Vortanix developer <dev@vortanix.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person space shooter for one player")
# The synopsis is the summary; cpack indents these lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Fly through a field of stars that streams out from the point the mouse aims
at, and shoot down the alien ships that come in from far away and fire at
your shield. Twenty destroyed aliens win the round, forty shield hits lose it.

The game plays in a window with sound, and also runs input scripts headless,
writing the final screen, a trace of every frame and the final game state.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Everything of the ordinary install plus the Debian files, as one package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
# The binary goes from bin to games once it is staged (cmake/package_games.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_games.cmake)
# A cross build's package is for the machine it builds for (arm64 from aarch64-linux-gnu).
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_GENERATOR DEB)
include(CPack)

# The package is made from the release build, so it is tested there; the sanitizer and debug
# builds list its test as skipped.
if(VORTANIX_TESTS AND CMAKE_BUILD_TYPE STREQUAL "Release")
  # Makes the package in a scratch folder of its own: nothing here is timed, and nothing of
  # the build folder is changed.
  add_test(NAME package_deb COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/test_package.sh
                                    ${CMAKE_BINARY_DIR} $<TARGET_FILE:vortanix>
                                    ${CMAKE_SOURCE_DIR}/tests/data)
  set_tests_properties(package_deb PROPERTIES LABELS package TIMEOUT 600)
elseif(VORTANIX_TESTS)
  # Listed in every build, so that every build names the same tests; seen as skipped here.
  add_test(NAME package_deb COMMAND ${CMAKE_COMMAND} -E echo
                                    "package test skipped: the package is made from the release build")
  set_tests_properties(package_deb PROPERTIES LABELS package SKIP_REGULAR_EXPRESSION "skipped")
endif()
