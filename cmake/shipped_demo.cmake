# The demo's shipped run (src/app/attract/shipped_demo.replay) built into the program as bytes:
# the window and the page play it when the player has no best win of their own. Made while
# configuring, again whenever the run changes.

set(VORTANIX_SHIPPED_DEMO ${CMAKE_SOURCE_DIR}/src/app/attract/shipped_demo.replay)
set(VORTANIX_SHIPPED_DEMO_SOURCE ${CMAKE_BINARY_DIR}/generated/shipped_demo.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VORTANIX_SHIPPED_DEMO})
file(READ ${VORTANIX_SHIPPED_DEMO} demo_bytes HEX)
string(LENGTH "${demo_bytes}" demo_length)
math(EXPR demo_length "${demo_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," demo_bytes "${demo_bytes}")
file(WRITE ${VORTANIX_SHIPPED_DEMO_SOURCE}.part
  "// Made by cmake/shipped_demo.cmake from src/app/attract/shipped_demo.replay.\n"
  "#include \"app/attract/shipped_demo.h\"\n\n"
  "namespace {\nconst char RUN[] = {${demo_bytes}};\n}  // namespace\n\n"
  "std::string_view shippedDemo() {\n  return {RUN, ${demo_length}};\n}\n")
# Copied only when it changed, so that a new configure builds nothing again.
configure_file(${VORTANIX_SHIPPED_DEMO_SOURCE}.part ${VORTANIX_SHIPPED_DEMO_SOURCE} COPYONLY)
target_sources(vortanix_app PRIVATE ${VORTANIX_SHIPPED_DEMO_SOURCE})
unset(demo_bytes)
unset(demo_length)
