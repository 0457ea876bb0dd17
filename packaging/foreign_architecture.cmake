# Read by cpack in a cross build: dpkg-shlibdeps looks up the libraries of the architecture
# packed for, not the build machine's.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(ENV{DEB_HOST_ARCH} ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
endif()
