# Installs the library (engine and game, their headers) with an exported target set and the
# package files find_package(minichores) reads.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

minichores_install_layers(minichores_engine minichores_game)

set(minichores_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/minichores)
install(EXPORT minichoresTargets NAMESPACE minichores:: DESTINATION ${minichores_package_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/minichoresConfig.cmake.in
  ${PROJECT_BINARY_DIR}/minichoresConfig.cmake INSTALL_DESTINATION ${minichores_package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/minichoresConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/minichoresConfig.cmake
        ${PROJECT_BINARY_DIR}/minichoresConfigVersion.cmake
        DESTINATION ${minichores_package_dir})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/minichores)
