# Makes the manual page from its scdoc source, dated SOURCE_DATE_EPOCH (the
# release) rather than today, so that the same source gives the same bytes.
#
# usage: cmake -DSCDOC=PROGRAM -DSOURCE_DATE_EPOCH=SECONDS -DINPUT=FILE.scd
#              -DOUTPUT=FILE -P MakeManPage.cmake

foreach(required SCDOC SOURCE_DATE_EPOCH INPUT OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "MakeManPage.cmake needs -D${required}=...")
    endif()
endforeach()
if(NOT SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "MakeManPage.cmake: SOURCE_DATE_EPOCH '${SOURCE_DATE_EPOCH}' is not a number of seconds")
endif()

# Written beside the output and renamed at the end: a failed run leaves no
# half-made file that the next build would take as up to date.
set(part ${OUTPUT}.part)
set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
execute_process(COMMAND ${SCDOC} INPUT_FILE ${INPUT} OUTPUT_FILE ${part} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${part})
    message(FATAL_ERROR "scdoc could not read ${INPUT}")
endif()
file(RENAME ${part} ${OUTPUT})
