# Fails when PROGRAM loads Qt Widgets: the layers without windows must not link it, not even
# through another library.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${PROGRAM}")
endif()
if(libraries MATCHES "libQt6Widgets")
  message(FATAL_ERROR "${PROGRAM} links Qt Widgets:\n${libraries}")
endif()
message(STATUS "${PROGRAM} links no Qt Widgets")
