# IBM Z (Debian's s390x), big-endian, with Debian's g++-s390x-linux-gnu; test programs run under
# qemu-s390x. Only to show that the files' layouts do not depend on the machine's byte order:
# configure it with -DTALLIX_TERMINAL=OFF where libncurses-dev:s390x is not installed.
set(TALLIX_CROSS_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TALLIX_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
