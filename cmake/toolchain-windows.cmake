# Cross build for Windows on x86-64 with Debian's MinGW-w64 compiler (GCC, POSIX threads). SDL2,
# libpng and zlib come from a folder that tools/cross-build.sh windows builds them into from
# Debian's source packages; CLI11's headers are copied there from this machine's package.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT VORTANIX_WINDOWS_DEPS)
  if(DEFINED ENV{VORTANIX_WINDOWS_DEPS})
    set(VORTANIX_WINDOWS_DEPS "$ENV{VORTANIX_WINDOWS_DEPS}")
  else()
    get_filename_component(VORTANIX_WINDOWS_DEPS
                           "${CMAKE_CURRENT_LIST_DIR}/../build/windows/deps/prefix" ABSOLUTE)
  endif()
endif()
# The compiler checks read this file again in folders of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORTANIX_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH "${VORTANIX_WINDOWS_DEPS}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# printf and strtod of MinGW's own (correctly rounded, two-digit exponents, as on Linux) rather
# than the system C library's; 64-bit file offsets; localtime_r and gmtime_r.
set(VORTANIX_WINDOWS_FLAGS "-D__USE_MINGW_ANSI_STDIO=1 -D_FILE_OFFSET_BITS=64")
string(APPEND VORTANIX_WINDOWS_FLAGS " -D_POSIX_THREAD_SAFE_FUNCTIONS=200112L")
# GCC does not align Windows' stack for AVX: the vector paths' spills are moved unaligned.
string(APPEND VORTANIX_WINDOWS_FLAGS " -Wa,-muse-unaligned-vector-move")
set(CMAKE_C_FLAGS_INIT "${VORTANIX_WINDOWS_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${VORTANIX_WINDOWS_FLAGS}")
# The C++ runtime, libgcc and winpthread linked in: the game needs only SDL2.dll beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
