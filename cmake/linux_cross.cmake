# Cross-builds TALLIX for another Linux processor with Debian's cross compiler g++-TRIPLET, for
# the target set by the toolchain file that includes this one (TALLIX_CROSS_TRIPLET,
# CMAKE_SYSTEM_PROCESSOR, TALLIX_QEMU). The C and C++ run-time come with the compiler
# (/usr/TRIPLET); ncurses from Debian's multi-arch package of the target (libncurses-dev:ARCH,
# in /usr/lib/TRIPLET), which the compiler searches by itself. Test programs run under qemu-user,
# its dynamic loader and libraries taken from the compiler's tree first, then the multi-arch
# directories.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TALLIX_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TALLIX_CROSS_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${TALLIX_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Libraries and headers in the compiler's tree or in the machine's multi-arch directories.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the target's .pc files only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${TALLIX_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${TALLIX_QEMU} -L /usr/${TALLIX_CROSS_TRIPLET})
