# The libraries a program links hold nothing of the stand-in host or of the
# entry routine, and need nothing from them: no symbol of standin::, no
# DllEntryPoint, CreateUserFunction or CreateUserErrorMessageTable, defined
# or referenced.
#
#   cmake -DNM=nm -DLIBRARIES="libsteamcalc.a|libsteamcalc.so" -P tests/library-contents.cmake
if(NOT NM OR NOT LIBRARIES)
  message(FATAL_ERROR "usage: cmake -DNM=... -DLIBRARIES=a|b -P library-contents.cmake")
endif()
string(REPLACE "|" ";" libraries "${LIBRARIES}")
set(found "")
foreach(library IN LISTS libraries)
  execute_process(COMMAND ${NM} -C ${library} OUTPUT_VARIABLE symbols RESULT_VARIABLE status
                  ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} -C ${library} failed: ${error}")
  endif()
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line IN LISTS lines)
    if(line MATCHES "standin::|DllEntryPoint|CreateUserFunction|CreateUserErrorMessageTable")
      get_filename_component(name ${library} NAME)
      list(APPEND found "${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "the library holds or needs the stand-in host or the entry routine:\n  ${text}")
endif()
message(STATUS "no stand-in and no entry routine in ${LIBRARIES}")
