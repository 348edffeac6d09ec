# Makes one compressed document of the .deb the way Debian wants it: gzip -9n,
# the best compression and no file name or time stamp in the header, so that
# the same source gives the same bytes. With SCDOC, INPUT is an scdoc source
# and becomes a manual page first, dated SOURCE_DATE_EPOCH rather than today.
#
# usage: cmake -DINPUT=FILE -DOUTPUT=FILE.gz
#              [-DSCDOC=PROGRAM -DSOURCE_DATE_EPOCH=SECONDS] -P CompressDoc.cmake

foreach(required INPUT OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "CompressDoc.cmake needs -D${required}=...")
    endif()
endforeach()

# Written beside the output and renamed at the end: a failed run leaves no
# half-made file that the next build would take as up to date.
set(plain ${OUTPUT}.plain)
set(packed ${OUTPUT}.part)

if(SCDOC)
    if(NOT SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        message(FATAL_ERROR "CompressDoc.cmake: SOURCE_DATE_EPOCH '${SOURCE_DATE_EPOCH}' is not a number of seconds")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
    execute_process(COMMAND ${SCDOC}
        INPUT_FILE ${INPUT} OUTPUT_FILE ${plain} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        file(REMOVE ${plain})
        message(FATAL_ERROR "scdoc could not read ${INPUT}")
    endif()
    set(INPUT ${plain})
endif()

execute_process(COMMAND gzip -9n -c ${INPUT} OUTPUT_FILE ${packed} RESULT_VARIABLE result)
file(REMOVE ${plain})
if(NOT result EQUAL 0)
    file(REMOVE ${packed})
    message(FATAL_ERROR "gzip could not compress ${INPUT}")
endif()
file(RENAME ${packed} ${OUTPUT})
