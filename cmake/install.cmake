# Install rules: the headers, the static and the shared library, the tool,
# a CMake package (find_package(steamcalc CONFIG) gives steamcalc::steamcalc,
# the shared library, and steamcalc::steamcalc_static) with its version
# file, and the pkg-config file steamcalc.pc.
include(CMakePackageConfigHelpers)

set(STEAM_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/steamcalc)

install(TARGETS steamcalc_static steamcalc_shared
  EXPORT steamcalcTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/steamcalc
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.hpp")
install(FILES ${STEAM_GENERATED_INCLUDE}/steamcalc/version.hpp
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/steamcalc)
if(TARGET steamcalc)
  install(TARGETS steamcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(EXPORT steamcalcTargets
  NAMESPACE steamcalc::
  FILE steamcalcTargets.cmake
  DESTINATION ${STEAM_CMAKE_DIR})
configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/steamcalcConfig.cmake.in
  ${PROJECT_BINARY_DIR}/steamcalcConfig.cmake
  INSTALL_DESTINATION ${STEAM_CMAKE_DIR})
# Before 1.0 a new minor version may change the interface.
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/steamcalcConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/steamcalcConfig.cmake
              ${PROJECT_BINARY_DIR}/steamcalcConfigVersion.cmake
        DESTINATION ${STEAM_CMAKE_DIR})

# pkg-config, relocatable: the prefix is found from where the file lies
# (${pcfiledir}), so that `cmake --install --prefix DIR` needs nothing else.
file(RELATIVE_PATH STEAM_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" STEAM_PC_TO_PREFIX "${STEAM_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/steamcalc.pc.in ${PROJECT_BINARY_DIR}/steamcalc.pc
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/steamcalc.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# A system prefix's library directory is searched through the loader's
# cache: installed there by root, the cache is brought up to date.
install(CODE "
  if(NOT DEFINED ENV{DESTDIR} AND (CMAKE_INSTALL_PREFIX STREQUAL \"/usr/local\" OR
     CMAKE_INSTALL_PREFIX STREQUAL \"/usr\"))
    find_program(LDCONFIG ldconfig PATHS /sbin /usr/sbin)
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(LDCONFIG AND uid STREQUAL \"0\")
      execute_process(COMMAND \${LDCONFIG})
    endif()
  endif()
")
