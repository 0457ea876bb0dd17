# 64-bit ARM (Debian's arm64: Raspberry Pi 3, 4 and 5 under a 64-bit system), with Debian's
# g++-aarch64-linux-gnu; test programs run under qemu-aarch64.
set(TALLIX_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TALLIX_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
