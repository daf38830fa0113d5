# The README's pictures of the game, made by the game itself from kept scripts
# (tools/readme-pictures.sh): the test makes them again and expects the same bytes.
if(VORTANIX_TESTS)
  add_test(NAME readme_pictures COMMAND bash ${CMAKE_SOURCE_DIR}/tests/docs/check_readme_pictures.sh
                                        $<TARGET_FILE:vortanix>)
  set_tests_properties(readme_pictures PROPERTIES LABELS docs TIMEOUT 120)
endif()
