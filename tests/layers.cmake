# The layers of the sources, each folder including only itself and the
# folders below it:
#
#   steam/                        the engine
#   properties/, gas/             property functions, beside each other
#   states/                       the precise states, on the engine and the
#                                 property functions
#   host/                         the worksheet layer (host/standin/ apart)
#   api/, include/steamcalc/      the public C++ API
#   cli/                          the tool, on the public API alone
#   python/                       the Python package, on the public API and
#                                 the API's evaluation of a row of the table
#                                 (api/call.h, host/functions.h)
#
#   cmake -DSOURCE_DIR=... -P tests/layers.cmake
#
# Fails naming every include that looks up or sideways.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=... -P layers.cmake")
endif()

# Folder of the sources -> the folders its includes may name. An include is
# named by its first path component ("host/contract.h" -> host); the public
# headers are included as "steamcalc/...". host/standin is a folder of its
# own.
set(allowed_steam steam)
set(allowed_properties steam properties)
set(allowed_gas steam gas)
set(allowed_states steam properties states)
set(allowed_host steam properties gas host)
set(allowed_host/standin host host/standin)
set(allowed_api steam properties gas states host api steamcalc)
set(allowed_include/steamcalc steamcalc)
set(allowed_cli cli steamcalc)
set(allowed_python python api host steamcalc)
set(project_folders steam properties gas states host host/standin api steamcalc cli python tests
    bench fuzz support)

set(violations "")
set(files_checked 0)
foreach(folder steam properties gas states host host/standin api include/steamcalc cli python)
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp
       ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    math(EXPR files_checked "${files_checked} + 1")
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
      if(path MATCHES "^host/standin/")
        set(target host/standin)
      else()
        string(REGEX REPLACE "/.*$" "" target "${path}")
        if(path STREQUAL target)
          continue()  # a system header without a folder
        endif()
      endif()
      list(FIND project_folders ${target} known)
      if(known EQUAL -1)
        continue()  # a system or third-party header
      endif()
      list(FIND allowed_${folder} ${target} ok)
      if(ok EQUAL -1)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
        list(APPEND violations "${name} includes ${path}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "includes that do not look down:\n  ${text}")
endif()
message(STATUS "${files_checked} files, every include looks down")
