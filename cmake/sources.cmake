# Source files of the library, shared by the native and the Windows builds:
# every .cpp of the four library folders (the stand-in host lives apart).
file(GLOB STEAM_LIBRARY_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/host/*.cpp
  ${PROJECT_SOURCE_DIR}/steam/*.cpp
  ${PROJECT_SOURCE_DIR}/properties/*.cpp
  ${PROJECT_SOURCE_DIR}/gas/*.cpp
)

# Sources of the C++ API (include/steamcalc/): the native library only. The
# Windows DLL is the worksheet host's and lets no C++ exception cross its
# boundary, so it leaves them out.
file(GLOB STEAM_API_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/api/*.cpp)

# After `target` is built, checks that none of its object files has a dynamic
# initialiser (cmake/no-initialisers.cmake). Sanitizer and fuzzer builds add
# constructors of their own to every object and are not checked.
function(steam_check_no_initialisers target)
  if(STEAM_SANITIZE OR STEAM_FUZZ OR NOT CMAKE_OBJDUMP)
    return()
  endif()
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
            "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:${target}>,|>"
            -P ${PROJECT_SOURCE_DIR}/cmake/no-initialisers.cmake
    COMMENT "Checking ${target} for dynamic initialisers"
    VERBATIM)
endfunction()
