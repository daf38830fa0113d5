# The browser build. Under emscripten (emcmake; tools/web-build.sh) it makes one static folder,
# <build>/site: the page, its script modules, the game's script and its .wasm, the app manifest, the
# icons, the licence and notices, and the service worker of the offline copy. In a native build
# it adds the browser tests, which build that folder themselves and drive it in Chromium.

if(EMSCRIPTEN)
  # The game ends by an exception from deep inside the loop, so catching must work; the blocking
  # waits sleep with the browser's event loop running (ASYNCIFY). Its libc++ lacks
  # std::bit_cast and from_chars for double. The screen is filled and converted 16 bytes at a
  # time; without SIMD128 those vectors would be taken apart into single bytes. memset and
  # memcpy as single instructions (bulk memory): a clear of the screen takes less than half the
  # time of the byte loop they are otherwise. The program is optimised whole at the link
  # (-flto): the game's small drawing calls, spread over many files, are inlined across them,
  # which takes a quarter off a frame; WebAssembly has no fused multiply-add, so the numbers
  # stay the same.
  vortanix_layer(vortanix_web_host SOURCES src/hosts/web/*.cpp SEES services hosts hosts/web)
  target_link_libraries(vortanix_web_host PUBLIC vortanix_hosts)
  foreach(layer vortanix_services vortanix_game vortanix_hosts
                vortanix_script_host vortanix_files vortanix_app vortanix_web_host)
    target_compile_options(${layer} PUBLIC -fexceptions -msimd128 -mbulk-memory -flto
      -include ${CMAKE_SOURCE_DIR}/src/hosts/web/libcxx_gaps.h)
    target_link_options(${layer} INTERFACE -fexceptions -mbulk-memory -flto)
  endforeach()

  # The page's entry puts the play session and the page host together, as the program's main
  # puts the session and the window or the script host together.
  add_executable(vortanix_web src/app/entries/web_main.cpp)
  vortanix_sees(vortanix_web ${VORTANIX_APP_FOLDERS} services hosts hosts/script hosts/web files game)
  target_link_libraries(vortanix_web PRIVATE vortanix_app vortanix_web_host)
  set(VORTANIX_SITE ${CMAKE_BINARY_DIR}/site)
  set_target_properties(vortanix_web PROPERTIES
    OUTPUT_NAME vortanix
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${VORTANIX_SITE})
  set(VORTANIX_ASYNCIFY -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536)
  target_link_options(vortanix_web PRIVATE
    ${VORTANIX_ASYNCIFY}
    -sENVIRONMENT=web
    -sINITIAL_MEMORY=33554432
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
  # The frame loop of bench/ for node, built as the page is: node <build>/vortanix_frame_loop.js
  add_executable(vortanix_frame_loop bench/loop/frame_loop.cpp)
  target_include_directories(vortanix_frame_loop PRIVATE bench)
  target_link_libraries(vortanix_frame_loop PRIVATE vortanix_core)
  target_link_options(vortanix_frame_loop PRIVATE ${VORTANIX_ASYNCIFY} -sENVIRONMENT=node
                      -sINITIAL_MEMORY=33554432)
  # The page, its modules (every web/*.js but the service worker, which sw.js makes) and its
  # stylesheets (the page has no inline style: the hall's Content-Security-Policy allows none).
  file(GLOB VORTANIX_PAGE_MODULES RELATIVE ${CMAKE_SOURCE_DIR}/web CONFIGURE_DEPENDS
       web/*.js web/*.css)
  list(REMOVE_ITEM VORTANIX_PAGE_MODULES sw.js)
  set(VORTANIX_SITE_FILES index.html ${VORTANIX_PAGE_MODULES} manifest.webmanifest)
  foreach(page_file ${VORTANIX_SITE_FILES})
    configure_file(web/${page_file} ${VORTANIX_SITE}/${page_file} COPYONLY)
  endforeach()
  # The licence and the notices go with the page as with every build, as text the browser shows.
  foreach(text_file LICENSE THIRD_PARTY_NOTICES)
    configure_file(${CMAKE_SOURCE_DIR}/${text_file} ${VORTANIX_SITE}/${text_file}.txt COPYONLY)
    list(APPEND VORTANIX_SITE_FILES ${text_file}.txt)
  endforeach()
  # The icons are the native build's drawing (cmake/icon.cmake: this build has no native
  # compiler), handed in by tools/web-build.sh as that build's icons folder.
  set(VORTANIX_ICON_DIR "" CACHE PATH "The native build's icons folder (<build>/icons)")
  if(NOT IS_DIRECTORY "${VORTANIX_ICON_DIR}/hicolor")
    message(FATAL_ERROR "VORTANIX_ICON_DIR (${VORTANIX_ICON_DIR}) holds no drawn icons; "
                        "build the page with tools/web-build.sh")
  endif()
  foreach(size 64 128 256)
    configure_file(${VORTANIX_ICON_DIR}/hicolor/${size}x${size}/apps/vortanix.png
                   ${VORTANIX_SITE}/icons/vortanix-${size}.png COPYONLY)
    list(APPEND VORTANIX_SITE_FILES icons/vortanix-${size}.png)
  endforeach()
  # The offline copy's service worker, named with a hash of the built files: a new build makes
  # browsers replace their cached copy.
  set(VORTANIX_HASHED_FILES ${VORTANIX_SITE_FILES} vortanix.js vortanix.wasm)
  list(JOIN VORTANIX_HASHED_FILES "," VORTANIX_HASHED_FILES)
  list(TRANSFORM VORTANIX_SITE_FILES PREPEND ${VORTANIX_SITE}/)
  add_custom_command(OUTPUT ${VORTANIX_SITE}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${VORTANIX_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
            -DFILES=${VORTANIX_HASHED_FILES}
            -P ${CMAKE_SOURCE_DIR}/cmake/site_version.cmake
    DEPENDS vortanix_web ${VORTANIX_SITE_FILES} web/sw.js cmake/site_version.cmake
    COMMENT "Naming the offline copy after the built files")
  add_custom_target(vortanix_offline ALL DEPENDS ${VORTANIX_SITE}/sw.js)
  return()
endif()

if(NOT VORTANIX_TESTS)
  return()
endif()

# Browser tests: tools/web-build.sh builds the site into <build>/web, playwright-core is laid out
# from npm's cache (tools/install-deps.sh fills it; it drives the Chromium on PATH, no browser
# is downloaded), then node's test runner loads the page from a local server.
find_program(VORTANIX_EMCMAKE emcmake)
find_program(VORTANIX_CHROMIUM NAMES chromium chromium-browser)
find_program(VORTANIX_NODE node)
find_program(VORTANIX_NPM npm)
set(VORTANIX_WEB_BUILD ${CMAKE_BINARY_DIR}/web)
set(VORTANIX_WEB_TEST_DIR ${CMAKE_SOURCE_DIR}/tests/web)
set(VORTANIX_WEB_MODULES ${CMAKE_BINARY_DIR}/web-tests)

if(NOT VORTANIX_EMCMAKE OR NOT VORTANIX_CHROMIUM OR NOT VORTANIX_NODE OR NOT VORTANIX_NPM)
  # Seen as a skipped test, not silently left out.
  add_test(NAME web_browser_tests COMMAND ${CMAKE_COMMAND} -E echo
    "browser tests skipped: emcmake, chromium, node or npm not found (bash tools/install-deps.sh)")
  set_tests_properties(web_browser_tests PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
  return()
endif()

# The page takes this build's drawn icons.
add_test(NAME web_build
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web-build.sh ${VORTANIX_WEB_BUILD} ${VORTANIX_ICON_DIR})
add_test(NAME web_test_modules
  COMMAND bash ${VORTANIX_WEB_TEST_DIR}/install-modules.sh ${VORTANIX_WEB_MODULES})
# Build steps run as tests keep every core busy for minutes: label build and RUN_SERIAL, so
# that ctest runs each alone, never beside the tests that need a responsive machine (the
# window tests, the browser tests). Every such step (a page, a package) follows this rule.
set_tests_properties(web_build PROPERTIES FIXTURES_SETUP web_site TIMEOUT 900
                                          LABELS build RUN_SERIAL TRUE)
set_tests_properties(web_test_modules PROPERTIES FIXTURES_SETUP web_modules TIMEOUT 300
                                                 LABELS build RUN_SERIAL TRUE)

set(VORTANIX_WEB_TESTS page touch gamepad offline determinism replay_files share best_wins viewer
                      access attract settings present)
set(VORTANIX_WEB_TEST_ENVIRONMENT
  "NODE_PATH=${VORTANIX_WEB_MODULES}/node_modules;VORTANIX_SITE=${VORTANIX_WEB_BUILD}/site;VORTANIX_CHROMIUM=${VORTANIX_CHROMIUM};VORTANIX_BINARY=$<TARGET_FILE:vortanix>;VORTANIX_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
# The page served by the hall of fame, when the hall is built (cmake/hall.cmake): the test
# starts the hall itself, and finds won rounds for its tickets' seeds with the script finder.
if(TARGET vortanix-hall AND TARGET find_scripts)
  list(APPEND VORTANIX_WEB_TESTS hall)
  string(APPEND VORTANIX_WEB_TEST_ENVIRONMENT
    ";VORTANIX_HALL=$<TARGET_FILE:vortanix-hall>;VORTANIX_FIND_SCRIPTS=$<TARGET_FILE:find_scripts>")
endif()
foreach(web_test ${VORTANIX_WEB_TESTS})
  add_test(NAME web_${web_test}
    COMMAND ${VORTANIX_NODE} --test ${VORTANIX_WEB_TEST_DIR}/${web_test}.test.js)
  set_tests_properties(web_${web_test} PROPERTIES
    FIXTURES_REQUIRED "web_site;web_modules"
    TIMEOUT 300
    ENVIRONMENT "${VORTANIX_WEB_TEST_ENVIRONMENT}")
endforeach()
