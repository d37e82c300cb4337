# Compiles one Print of doubles for each case below and checks that the
# compiler takes a literal format whose conversions take exactly the values
# given, and refuses any other with the format check's message.
#   cmake -DCOMPILER=c++ -DINCLUDES="src;build/generated" -DWORK=dir -P PrintFormatCheck.cmake
# Each case: the format's C++ literal, the values, and "takes" or "refuses".
set(cases
  "\"%lf\\n\"|1.0|takes"
  "\"W%lfx%lf\\n\\n\"|310.0, 97.0|takes"
  "\"%lf%%\\n\"|1.0|takes"
  "\"%d\\n\"|1.0|refuses"
  "\"%lf and %lf\\n\"|1.0|refuses"
  "\"%lf\\n\"|1.0, 2.0|refuses"
  "\"%s\\n\"|1.0|refuses"
  "\"%f\\n\"|1.0|refuses"
  "\"%.2lf\\n\"|1.0, 2.0|refuses"
  "\"no value\\n\"|1.0|refuses")
set(flags -std=c++17 -O2 -c)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()
file(MAKE_DIRECTORY ${WORK})
set(failures "")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 format)
  list(GET parts 1 values)
  list(GET parts 2 expected)
  math(EXPR n "${n} + 1")
  set(source ${WORK}/print_${n}.cpp)
  file(WRITE ${source} "#include \"console/MemoryConsole.h\"\n"
                       "void PrintIt(quelt::Console& con) { con.Print(${format}, ${values}); }\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${source} -o ${WORK}/print_${n}.o
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "takes" AND NOT status EQUAL 0)
    string(APPEND failures "Print(${format}, ${values}) does not compile:\n${err}\n")
  elseif(expected STREQUAL "refuses")
    if(status EQUAL 0)
      string(APPEND failures "Print(${format}, ${values}) compiles\n")
    elseif(NOT err MATCHES "the format's conversions do not take these values")
      string(APPEND failures "Print(${format}, ${values}) fails for another reason:\n${err}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${n} formats of doubles taken and refused as they should be")
