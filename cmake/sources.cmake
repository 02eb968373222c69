# Source files, shared by the native and the Windows builds.
#
# The worksheet functions: the engine, the property and gas functions, and
# the worksheet layer of host/ (the table, the contract, the records and the
# error table), without the entry routine.
file(GLOB STEAM_WORKSHEET_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/host/*.cpp
  ${PROJECT_SOURCE_DIR}/steam/*.cpp
  ${PROJECT_SOURCE_DIR}/properties/*.cpp
  ${PROJECT_SOURCE_DIR}/gas/*.cpp
)
# The entry routine, which registers the records with the host: in the
# Windows DLL, and natively beside the stand-in host (never in the library a
# program links).
set(STEAM_ENTRY_SOURCES ${PROJECT_SOURCE_DIR}/host/entry.cpp)
list(REMOVE_ITEM STEAM_WORKSHEET_SOURCES ${STEAM_ENTRY_SOURCES})

# Sources of the C++ API (include/steamcalc/) and of the precise states
# beneath it (states/): the native library only. The Windows DLL is the
# worksheet host's and lets no C++ exception cross its boundary, so it
# leaves them out.
file(GLOB STEAM_API_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/states/*.cpp
     ${PROJECT_SOURCE_DIR}/api/*.cpp)

# After `target` is built, checks that none of the object files of
# `objects_target` (default: `target` itself) has a dynamic initialiser
# (cmake/no-initialisers.cmake). Sanitizer and fuzzer builds add
# constructors of their own to every object and are not checked.
function(steam_check_no_initialisers target)
  if(STEAM_SANITIZE OR STEAM_FUZZ OR NOT CMAKE_OBJDUMP)
    return()
  endif()
  set(objects_target ${target})
  if(ARGC GREATER 1)
    set(objects_target ${ARGV1})
  endif()
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
            "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:${objects_target}>,|>"
            -P ${PROJECT_SOURCE_DIR}/cmake/no-initialisers.cmake
    COMMENT "Checking ${objects_target} for dynamic initialisers"
    VERBATIM)
endfunction()
