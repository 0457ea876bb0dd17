# 32-bit ARM with hardware floating point (Debian's armhf: the older Raspberry Pi boards and
# 32-bit systems on the newer), with Debian's g++-arm-linux-gnueabihf; test programs run under
# qemu-arm.
set(TALLIX_CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(TALLIX_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
# GCC notes at each std::span passed by value that its passing changed in GCC 7.1: it matters
# only beside code built by GCC 6 or older.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
