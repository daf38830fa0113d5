# What the builds for old Linux systems share (cmake/toolchain-arm64.cmake and
# toolchain-linux.cmake): the C library, SDL2 and the rest are Debian 11's, from a folder of
# unpacked packages; the C++ runtime, libgcc, libpng and zlib are linked in, so that the game
# needs only the C library (2.30 up), libm and SDL2 of the system it runs on.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
set(VORTANIX_OLD_SYSTEM ON)

if(NOT VORTANIX_SYSROOT)
  if(DEFINED ENV{VORTANIX_SYSROOT})
    set(VORTANIX_SYSROOT "$ENV{VORTANIX_SYSROOT}")
  else()
    get_filename_component(VORTANIX_SYSROOT
                           "${CMAKE_CURRENT_LIST_DIR}/../build/${VORTANIX_OLD_TARGET}/sysroot" ABSOLUTE)
  endif()
endif()
# The compiler checks read this file again in folders of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORTANIX_SYSROOT VORTANIX_OLD_TARGET)

set(CMAKE_SYSROOT "${VORTANIX_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${VORTANIX_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${VORTANIX_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${VORTANIX_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:${VORTANIX_SYSROOT}/usr/share/pkgconfig")

# A cross compiler looks in its own C library's headers before the sysroot's: its standard
# folders are left out and named again, the C++ library's and the compiler's own, then the
# sysroot's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -x c++ -E -v /dev/null OUTPUT_QUIET
                ERROR_VARIABLE VORTANIX_COMPILER_SEARCH)
string(REGEX MATCH "search starts here:\n(.*)\nEnd of search list" VORTANIX_COMPILER_SEARCH
       "${VORTANIX_COMPILER_SEARCH}")
string(REGEX MATCHALL "[^ \n]+" VORTANIX_COMPILER_SEARCH "${CMAKE_MATCH_1}")
set(VORTANIX_INCLUDE_DIRS)
foreach(dir ${VORTANIX_COMPILER_SEARCH})
  if(dir MATCHES "/c[+][+]/|/gcc(-cross)?/${CMAKE_LIBRARY_ARCHITECTURE}/[0-9]+/include$")
    list(APPEND VORTANIX_INCLUDE_DIRS ${dir})
  endif()
endforeach()
list(APPEND VORTANIX_INCLUDE_DIRS "${VORTANIX_SYSROOT}/usr/include/${CMAKE_LIBRARY_ARCHITECTURE}"
     "${VORTANIX_SYSROOT}/usr/include")
set(CMAKE_C_FLAGS_INIT "-nostdinc")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc")
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${VORTANIX_INCLUDE_DIRS})
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${VORTANIX_INCLUDE_DIRS})

# The compiler would take its own machine's start files and C library before the sysroot's:
# the sysroot's folders come first. The libraries SDL2 links in turn are found there too
# (PulseAudio's private one among them).
set(VORTANIX_LIBRARY_DIRS lib/${CMAKE_LIBRARY_ARCHITECTURE} usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
foreach(dir ${VORTANIX_LIBRARY_DIRS})
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -B${VORTANIX_SYSROOT}/${dir} -L${VORTANIX_SYSROOT}/${dir}")
endforeach()
foreach(dir ${VORTANIX_LIBRARY_DIRS} usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pulseaudio)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${VORTANIX_SYSROOT}/${dir}")
endforeach()
# Libraries too (the portable game's copy of SDL2).
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")

# The static C++ runtime's threads and locks are libpthread's before C library 2.34; it comes
# after every object that calls them, so it is kept whatever the order.
set(CMAKE_CXX_STANDARD_LIBRARIES "-Wl,--push-state,--no-as-needed -lpthread -Wl,--pop-state"
    CACHE STRING "")

# libpng and zlib linked in.
set(PNG_LIBRARY "${VORTANIX_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/libpng16.a" CACHE FILEPATH "")
set(ZLIB_LIBRARY "${VORTANIX_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/libz.a" CACHE FILEPATH "")
