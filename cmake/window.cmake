# The window host (SDL2): a window with pointer, keyboard and speaker. Built into the
# `vortanix` executable when VORTANIX_WINDOW is on; the app layer's window launcher uses it.
if(NOT VORTANIX_WINDOW)
  return()
endif()

include(GNUInstallDirs)
find_package(SDL2 REQUIRED CONFIG)

file(GLOB VORTANIX_WINDOW_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
add_library(vortanix_window STATIC ${VORTANIX_WINDOW_SOURCES})
target_include_directories(vortanix_window PUBLIC src)
# SDL stays private: no SDL header is seen above src/platform/sdl.
target_link_libraries(vortanix_window PUBLIC vortanix_core vortanix_png PRIVATE SDL2::SDL2)

# The app layer's launcher (src/app/window_launch.cpp) opens the window through it.
target_link_libraries(vortanix_app PUBLIC vortanix_window)
target_compile_definitions(vortanix_app PRIVATE VORTANIX_WINDOW_HOST=1)
target_link_libraries(vortanix PRIVATE vortanix_window)

install(FILES src/platform/sdl/vortanix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
