# The hall of fame server, vortanix-hall: built beside the game when its libraries are found
# (Boost's Asio and Beast, SQLite, libsodium; PostgreSQL through libpqxx when that is found
# too). The play build leaves it out.
option(VORTANIX_HALL "Build the hall of fame server when its libraries are found" ${VORTANIX_TESTS})
if(NOT VORTANIX_HALL OR EMSCRIPTEN OR WIN32)
  return()
endif()

find_package(Boost 1.74 QUIET)
find_package(SQLite3 QUIET)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(SODIUM QUIET IMPORTED_TARGET libsodium)
  pkg_check_modules(PQXX QUIET IMPORTED_TARGET libpqxx)
endif()
if(NOT Boost_FOUND OR NOT SQLite3_FOUND OR NOT SODIUM_FOUND)
  message(STATUS "vortanix-hall is not built: it needs libboost-dev, libsqlite3-dev and libsodium-dev")
  return()
endif()

set(VORTANIX_HALL_SOURCES ${CMAKE_SOURCE_DIR}/src/hall/*.cpp)
set(VORTANIX_HALL_EXCLUDE)
if(NOT PQXX_FOUND)
  message(STATUS "vortanix-hall is built without PostgreSQL: it needs libpqxx-dev")
  list(APPEND VORTANIX_HALL_EXCLUDE src/hall/postgres_store.cpp)
endif()
# The hall sees the session it plays runs with, the runs' outcomes, the headless device and
# the exit codes, and nothing of the hosts that show a game.
vortanix_layer(vortanix_hall_server SOURCES src/hall/*.cpp EXCLUDE src/hall/hall_main.cpp
               ${VORTANIX_HALL_EXCLUDE}
               SEES hall app/session app/runs app/command_line services hosts hosts/script files)
target_link_libraries(vortanix_hall_server PUBLIC vortanix_app Boost::headers SQLite::SQLite3
                      PkgConfig::SODIUM Threads::Threads)
target_compile_definitions(vortanix_hall_server PUBLIC BOOST_ASIO_NO_DEPRECATED
                           PRIVATE VORTANIX_VERSION="${PROJECT_VERSION}")
if(PQXX_FOUND)
  target_link_libraries(vortanix_hall_server PUBLIC PkgConfig::PQXX)
  target_compile_definitions(vortanix_hall_server PRIVATE VORTANIX_HALL_POSTGRESQL=1)
endif()

add_executable(vortanix-hall src/hall/hall_main.cpp)
vortanix_sees(vortanix-hall hall services)
target_link_libraries(vortanix-hall PRIVATE vortanix_hall_server)
# The game's window libraries come with its app layer; the hall uses none of them.
target_link_options(vortanix-hall PRIVATE -Wl,--as-needed)
# Installed on its own (cmake --install BUILD --component hall): the game's package leaves it out.
install(TARGETS vortanix-hall RUNTIME DESTINATION bin COMPONENT hall EXCLUDE_FROM_ALL)

# Its tests: the real server on loopback, started and ended by each test.
if(VORTANIX_TESTS)
  find_package(GTest REQUIRED)
  file(GLOB VORTANIX_HALL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/hall/*.cpp)
  add_executable(vortanix_hall_tests ${VORTANIX_HALL_TEST_SOURCES})
  target_link_libraries(vortanix_hall_tests PRIVATE vortanix_hall_server GTest::gtest
                        GTest::gtest_main)
  target_include_directories(vortanix_hall_tests PRIVATE ${CMAKE_SOURCE_DIR}/src
                             ${CMAKE_SOURCE_DIR}/tests/hall ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(vortanix_hall_tests PRIVATE
    VORTANIX_HALL_BINARY="$<TARGET_FILE:vortanix-hall>"
    VORTANIX_BINARY="$<TARGET_FILE:vortanix>"
    VORTANIX_FIND_SCRIPTS="$<TARGET_FILE:find_scripts>"
    VORTANIX_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  add_dependencies(vortanix_hall_tests vortanix-hall vortanix find_scripts)
  include(GoogleTest)
  gtest_discover_tests(vortanix_hall_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS hall)
endif()
