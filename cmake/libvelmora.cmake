# libvelmora: the shared library of the C interface, with its SONAME, its
# header, a pkg-config file and a CMake package, for `cmake --install`
# (`--component library` installs only the shared library, `--component
# development` the rest).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

file(GLOB capi_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/capi/*.cpp)
add_library(velmora_shared SHARED ${capi_sources})
target_include_directories(velmora_shared
  PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
  PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_libraries(velmora_shared PRIVATE velmora_analysis velmora_quality)
set(velmora_exports ${CMAKE_CURRENT_SOURCE_DIR}/src/capi/exports.map)
target_link_options(velmora_shared PRIVATE -Wl,--version-script=${velmora_exports} -Wl,--no-undefined)
set_target_properties(velmora_shared PROPERTIES
  OUTPUT_NAME velmora EXPORT_NAME velmora
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
  LINK_DEPENDS ${velmora_exports})

# Not executable, as Debian wants shared libraries; the link libvelmora.so
# goes with the development files.
install(TARGETS velmora_shared EXPORT velmoraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/velmora/velmora.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velmora COMPONENT development)

# pkg-config: paths relative to the file itself, so that the installed tree
# may be moved and `cmake --install --prefix` need not match the configured
# prefix.
file(RELATIVE_PATH velmora_pc_libdir /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root/${CMAKE_INSTALL_LIBDIR})
file(RELATIVE_PATH velmora_pc_includedir /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root/${CMAKE_INSTALL_INCLUDEDIR})
configure_file(cmake/velmora.pc.in velmora.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velmora.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

# find_package(velmora): the imported target velmora::velmora.
set(velmora_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/velmora)
install(EXPORT velmoraTargets NAMESPACE velmora:: DESTINATION ${velmora_cmakedir} COMPONENT development)
configure_package_config_file(cmake/velmoraConfig.cmake.in velmoraConfig.cmake INSTALL_DESTINATION ${velmora_cmakedir})
write_basic_package_version_file(velmoraConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velmoraConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/velmoraConfigVersion.cmake
  DESTINATION ${velmora_cmakedir} COMPONENT development)

# The static libraries of the C interface and everything they need, in link
# order, one per line: what the R package and the Octave gateway link
# (velmora-capi-libs.txt in the build directory); archives and shared
# libraries by their paths, other libraries as -l options.
set(velmora_capi_archives capi analysis records quality surrogate input resample detrend estimate results fastio
  numeric)
set(velmora_capi_link_lines "")
foreach(name ${velmora_capi_archives})
  string(APPEND velmora_capi_link_lines "$<TARGET_FILE:velmora_${name}>\n")
endforeach()
string(APPEND velmora_capi_link_lines "${FFTW3_LIBRARY}\n")
if(VELMORA_SANITIZE)
  # The sanitizers' runtimes, for a binding that links a sanitized build (the
  # host program, R or Octave, then preloads them: see run-tests).
  string(APPEND velmora_capi_link_lines "-lasan\n-lubsan\n")
endif()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/velmora-capi-libs.txt CONTENT "${velmora_capi_link_lines}")
