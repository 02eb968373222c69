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
