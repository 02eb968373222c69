# Fails when an object file of the library has a dynamic initialiser: code
# that the C runtime must run at start-up to fill in a global (a .ctors or
# .init_array section). The library's entry routine hands its tables to the
# host before any such code has run, so everything in the library must be
# constant data of the image.
#
#   cmake -DOBJDUMP=objdump -DOBJECTS="a.o|b.o|..." -P no-initialisers.cmake
if(NOT OBJDUMP OR NOT OBJECTS)
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=... -DOBJECTS=a.o|b.o -P no-initialisers.cmake")
endif()
string(REPLACE "|" ";" objects "${OBJECTS}")
set(found "")
foreach(object IN LISTS objects)
  execute_process(COMMAND ${OBJDUMP} -h ${object} OUTPUT_VARIABLE sections
                  RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -h ${object} failed: ${error}")
  endif()
  if(sections MATCHES "[ \t](\\.ctors|\\.init_array)[^ \t\n]*")
    get_filename_component(name ${object} NAME)
    list(APPEND found "${name} (${CMAKE_MATCH_1})")
  endif()
endforeach()
if(found)
  list(JOIN found ", " found)
  message(FATAL_ERROR "dynamic initialisers in the library: ${found}; "
                      "the entry routine may run before them")
endif()
