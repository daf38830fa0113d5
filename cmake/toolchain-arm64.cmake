# Cross build for Linux on 64-bit ARM with Debian's aarch64 cross compiler. The arm64 libraries
# come from a folder of unpacked Debian arm64 packages (tools/cross-build.sh arm64 makes it);
# the C library and libstdc++ come with the cross compiler.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT VORTANIX_ARM64_SYSROOT)
  if(DEFINED ENV{VORTANIX_ARM64_SYSROOT})
    set(VORTANIX_ARM64_SYSROOT "$ENV{VORTANIX_ARM64_SYSROOT}")
  else()
    get_filename_component(VORTANIX_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/arm64/sysroot"
                           ABSOLUTE)
  endif()
endif()
# The compiler checks read this file again in folders of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORTANIX_ARM64_SYSROOT)

set(CMAKE_FIND_ROOT_PATH "${VORTANIX_ARM64_SYSROOT}" /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${VORTANIX_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${VORTANIX_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${VORTANIX_ARM64_SYSROOT}/usr/share/pkgconfig")

# The libraries SDL2 links in turn are found in the same folder (PulseAudio's private one
# among them).
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
foreach(dir lib/aarch64-linux-gnu usr/lib/aarch64-linux-gnu usr/lib/aarch64-linux-gnu/pulseaudio)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${VORTANIX_ARM64_SYSROOT}/${dir}")
endforeach()

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${VORTANIX_ARM64_SYSROOT}")

# Debian keeps each library's headers that differ by machine (SDL2's configuration among them)
# in a folder named after the machine.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${VORTANIX_ARM64_SYSROOT}/usr/include/aarch64-linux-gnu")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${VORTANIX_ARM64_SYSROOT}/usr/include/aarch64-linux-gnu")
