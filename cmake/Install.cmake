# Installs the three libraries, their headers and a CMake package, so that a consumer
# writes find_package(OstraBindings CONFIG REQUIRED) and links Ostra::bindings.
include(CMakePackageConfigHelpers)

# Each installed library finds the others beside itself, from any prefix, without
# LD_LIBRARY_PATH.
set_target_properties(kestro_core kestro_std_bindings ostra_bindings PROPERTIES
  INSTALL_RPATH "$ORIGIN")

install(TARGETS kestro_core kestro_std_bindings
  EXPORT KestroTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS ostra_bindings
  EXPORT OstraBindingsTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# Every header keeps the path it is included by: <kestro/...> for the framework's trees and
# the message layer, <ostra/...> for the bindings. <prefix>/include is the one include
# folder a consumer gets.
install(DIRECTORY framework/core/include/ framework/std/include/ messages/include/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.hpp")
install(DIRECTORY ostra DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.hpp" PATTERN "*_test*" EXCLUDE)

install(EXPORT KestroTargets
  NAMESPACE Kestro::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OstraBindings)
install(EXPORT OstraBindingsTargets
  NAMESPACE Ostra::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OstraBindings)
configure_package_config_file(cmake/OstraBindingsConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/OstraBindingsConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OstraBindings)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OstraBindingsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/OstraBindingsConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/OstraBindingsConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OstraBindings)
