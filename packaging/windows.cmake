# The Windows zip: tallix.exe, the manual as plain text and the licence, side by side, the text
# files with the CR LF line ends every Windows editor shows.
find_program(GROFF groff REQUIRED)
set(manual ${CMAKE_CURRENT_BINARY_DIR}/tallix.txt)
add_custom_command(
  OUTPUT ${manual}
  COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DSOURCE=${PROJECT_SOURCE_DIR}/doc/tallix.1
          -DOUTPUT=${manual} -P ${CMAKE_CURRENT_SOURCE_DIR}/text_manual.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/tallix.1 ${CMAKE_CURRENT_SOURCE_DIR}/text_manual.cmake
  VERBATIM)
add_custom_target(tallix_docs ALL DEPENDS ${manual})
configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS tallix RUNTIME DESTINATION .)
install(FILES ${manual} ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
