# The Windows build: the library as the DLL that the worksheet host loads,
# and, for the tests, a stand-in MCADUSER.DLL and a test host program. Used
# with one of the mingw-w64 toolchain files in this folder.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(STEAM_WIN_BITS 32)
else()
  set(STEAM_WIN_BITS 64)
endif()

option(MCAD_HOST_STDCALL "The host calls use __stdcall (32-bit only; default __cdecl)" OFF)
if(MCAD_HOST_STDCALL)
  add_compile_definitions(MCAD_HOST_STDCALL=1)
  set(MCADUSER_DEF ${PROJECT_SOURCE_DIR}/host/mcaduser_stdcall.def)
  set(MCADUSER_DLLTOOL_FLAGS -k)  # import the decorated symbols under the plain names
else()
  set(MCADUSER_DEF ${PROJECT_SOURCE_DIR}/host/mcaduser.def)
  set(MCADUSER_DLLTOOL_FLAGS)
endif()

# Everything the tests run sits in one folder: Windows finds MCADUSER.DLL
# next to the program that loads the library.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# No runtime DLL of the compiler: libgcc, libstdc++ and winpthread are linked
# in, so the DLL needs only the host's MCADUSER.DLL and system DLLs.
set(STEAM_WIN_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)

# Import library of the host's MCADUSER.DLL, made from our own .def.
set(MCADUSER_IMPORT_LIB ${CMAKE_BINARY_DIR}/libmcaduser.a)
add_custom_command(
  OUTPUT ${MCADUSER_IMPORT_LIB}
  COMMAND ${CMAKE_DLLTOOL} -d ${MCADUSER_DEF} -D MCADUSER.DLL -l ${MCADUSER_IMPORT_LIB}
          ${MCADUSER_DLLTOOL_FLAGS}
  DEPENDS ${MCADUSER_DEF}
  COMMENT "Import library of MCADUSER.DLL from ${MCADUSER_DEF}"
  VERBATIM)
add_custom_target(mcaduser_import DEPENDS ${MCADUSER_IMPORT_LIB})

# The library DLL: steamcalc32.dll or steamcalc64.dll. Its only entry is
# DllEntryPoint (called by the C runtime's DLL start-up code after it has
# initialised itself); it exports nothing, the host reaches the worksheet
# functions through the records registered at process attach.
add_library(steamcalc_dll SHARED ${STEAM_WORKSHEET_SOURCES} ${STEAM_ENTRY_SOURCES})
set_target_properties(steamcalc_dll PROPERTIES OUTPUT_NAME steamcalc${STEAM_WIN_BITS} PREFIX "")
target_include_directories(steamcalc_dll PRIVATE ${PROJECT_SOURCE_DIR})
target_link_options(steamcalc_dll PRIVATE ${STEAM_WIN_STATIC_RUNTIME} -Wl,--exclude-all-symbols
                    $<$<CONFIG:Release>:-s>)
target_link_libraries(steamcalc_dll PRIVATE ${MCADUSER_IMPORT_LIB})
set_property(TARGET steamcalc_dll APPEND PROPERTY LINK_DEPENDS ${MCADUSER_IMPORT_LIB})
add_dependencies(steamcalc_dll mcaduser_import)
# DllEntryPoint runs before the C runtime's start-up has run any dynamic
# initialiser of the DLL: the build fails if the library has one.
steam_check_no_initialisers(steamcalc_dll)

if(STEAM_BUILD_TESTS)
  # The stand-in host as MCADUSER.DLL: the recording stand-in plus exported
  # accessors for the test host. The host calls are exported from the same
  # .def (for __stdcall under their plain names, as the import library of
  # the library DLL expects them).
  add_library(mcaduser_standin SHARED host/standin/standin.cpp host/standin/mcaduser_dll.cpp)
  set_target_properties(mcaduser_standin PROPERTIES OUTPUT_NAME MCADUSER PREFIX "" SUFFIX ".DLL")
  target_include_directories(mcaduser_standin PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_options(mcaduser_standin PRIVATE ${STEAM_WIN_STATIC_RUNTIME} ${MCADUSER_DEF}
                      -Wl,--exclude-all-symbols)
  if(MCAD_HOST_STDCALL)
    target_link_options(mcaduser_standin PRIVATE -Wl,--kill-at)
  endif()
  set_property(TARGET mcaduser_standin APPEND PROPERTY LINK_DEPENDS ${MCADUSER_DEF})

  add_subdirectory(tests/windows)
endif()
