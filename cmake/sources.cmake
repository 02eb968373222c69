# Source files of the library, shared by the native and the Windows builds.
set(STEAM_LIBRARY_SOURCES
  host/catalogue.cpp
  host/entry.cpp
  host/errors.cpp
  steam/saturation_line.cpp
  properties/saturation.cpp
)
