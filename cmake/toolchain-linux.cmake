# The portable build for Linux on x86-64: this machine's compiler against Debian 11's x86-64
# libraries (tools/cross-build.sh linux unpacks them into build/linux/sysroot), so that the
# game runs on any distribution with a C library from 2.30 up.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(VORTANIX_OLD_TARGET linux)
include(${CMAKE_CURRENT_LIST_DIR}/old_linux_toolchain.cmake)
# Programs of the build run with Debian 11's loader and libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR "${VORTANIX_SYSROOT}/lib64/ld-linux-x86-64.so.2" --inhibit-cache
    --library-path "${VORTANIX_SYSROOT}/lib/x86_64-linux-gnu:${VORTANIX_SYSROOT}/usr/lib/x86_64-linux-gnu")
