# Cross build for Linux on 64-bit ARM with Debian's aarch64 cross compiler, against Debian 11's
# arm64 libraries (tools/cross-build.sh arm64 unpacks them into build/arm64/sysroot).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(VORTANIX_OLD_TARGET arm64)
include(${CMAKE_CURRENT_LIST_DIR}/old_linux_toolchain.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${VORTANIX_SYSROOT}")
