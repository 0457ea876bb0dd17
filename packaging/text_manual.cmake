# The manual page as plain text with CR LF line ends, for the Windows zip:
#   cmake -DGROFF=groff -DSOURCE=tallix.1 -DOUTPUT=tallix.txt -P text_manual.cmake
# ASCII without overstrikes or escape sequences, and words not hyphenated, so that a search for a
# file name finds it.
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rHY=0 ${SOURCE} OUTPUT_VARIABLE text
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff failed on ${SOURCE}: ${status}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
