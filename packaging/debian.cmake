# The Debian package and tarball: the program, its manual page compressed as man finds it, its
# bash completion, and the copyright file.
include(GNUInstallDirs)

find_program(GZIP gzip REQUIRED)
# -n keeps the file's name and time out of the stream, so the same page packs to the same bytes.
function(tallix_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND ${GZIP} -9nc ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()

set(man_page ${CMAKE_CURRENT_BINARY_DIR}/tallix.1.gz)
tallix_gzip(${PROJECT_SOURCE_DIR}/doc/tallix.1 ${man_page})

# The licence as the machine-readable copyright format wants it: indented one space, a blank
# line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(STRIP "${license}" license)
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " DEP5_LICENSE_TEXT " ${license}")
configure_file(copyright.in copyright @ONLY)

# The Debian changelog of a package built from this tree: one entry for its version.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(TALLIX_PACKAGE_MAINTAINER "The TALLIX developers <tallix@example.org>"
    CACHE STRING "Maintainer named in the Debian package")
configure_file(changelog.in changelog @ONLY)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
tallix_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog ${changelog})

add_custom_target(tallix_docs ALL DEPENDS ${man_page} ${changelog})

install(TARGETS tallix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Where bash-completion loads a command's completion from when it is first completed.
install(FILES tallix.bash-completion RENAME tallix
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_CONTACT "${TALLIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build packs for the target's Debian architecture, and cpack has dpkg-shlibdeps read
# the dependencies off the binary from that architecture's libraries (multi-arch packages such
# as libstdc++6:arm64, installed beside the build machine's).
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/foreign_architecture.cmake)
endif()
