# The hall of fame server, vortanix-hall: built beside the game when its libraries are found
# (Boost's Asio and Beast, SQLite, libsodium, libunistring; PostgreSQL through libpqxx when that
# is found too). The play build leaves it out.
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
# libunistring (the names' Unicode rules) comes without a pkg-config file.
find_path(UNISTRING_INCLUDE_DIR uninorm.h)
find_library(UNISTRING_LIBRARY unistring)
if(NOT Boost_FOUND OR NOT SQLite3_FOUND OR NOT SODIUM_FOUND OR NOT UNISTRING_INCLUDE_DIR
   OR NOT UNISTRING_LIBRARY)
  message(STATUS "vortanix-hall is not built: it needs libboost-dev, libsqlite3-dev, "
                 "libsodium-dev and libunistring-dev")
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
                      PkgConfig::SODIUM ${UNISTRING_LIBRARY} Threads::Threads)
target_include_directories(vortanix_hall_server SYSTEM PRIVATE ${UNISTRING_INCLUDE_DIR})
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
  # What the tests and the load bench share: the server started on loopback, requests, the
  # game's recordings, a scratch PostgreSQL cluster.
  add_library(vortanix_hall_test_support STATIC ${CMAKE_SOURCE_DIR}/tests/hall/hall_process.cpp
              ${CMAKE_SOURCE_DIR}/tests/hall/raw_connection.cpp
              ${CMAKE_SOURCE_DIR}/tests/hall/scratch_postgres.cpp)
  target_link_libraries(vortanix_hall_test_support PUBLIC Boost::headers Threads::Threads)
  target_include_directories(vortanix_hall_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/hall)
  target_compile_definitions(vortanix_hall_test_support PUBLIC
    VORTANIX_HALL_BINARY="$<TARGET_FILE:vortanix-hall>"
    VORTANIX_BINARY="$<TARGET_FILE:vortanix>"
    VORTANIX_FIND_SCRIPTS="$<TARGET_FILE:find_scripts>"
    VORTANIX_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  add_dependencies(vortanix_hall_test_support vortanix-hall vortanix find_scripts)

  file(GLOB VORTANIX_HALL_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/hall/*_test.cpp)
  add_executable(vortanix_hall_tests ${VORTANIX_HALL_TEST_SOURCES})
  # The server's own pieces too, for the tests of its rules (names) and of what a test makes
  # as the server would (a ticket signed with a database's secret).
  vortanix_sees(vortanix_hall_tests hall)
  target_link_libraries(vortanix_hall_tests PRIVATE vortanix_hall_server vortanix_hall_test_support
                        GTest::gtest GTest::gtest_main)
  target_include_directories(vortanix_hall_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  include(GoogleTest)
  gtest_discover_tests(vortanix_hall_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS hall)
endif()

# The load bench: the hall beside the bare --verify (bench/hall).
if(VORTANIX_TESTS AND VORTANIX_BENCH)
  add_executable(vortanix_hall_load ${CMAKE_SOURCE_DIR}/bench/hall/hall_load.cpp)
  target_link_libraries(vortanix_hall_load PRIVATE vortanix_hall_test_support)
endif()
