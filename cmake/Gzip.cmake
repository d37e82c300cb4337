# cmake -DIN=FILE -DOUT=FILE.gz -P Gzip.cmake compresses FILE as Debian wants
# its manual pages and changelogs: best compression, and neither the file's
# name nor a time stamp in the header, so the same FILE gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip of ${IN} failed: ${status}")
endif()
