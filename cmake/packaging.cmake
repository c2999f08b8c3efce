# The commands' installation and the Debian packages (`cmake --build build
# --target package`):
#   velmora         the commands, their man pages and bash completion, the README
#   libvelmora0     the shared library (install component "library")
#   libvelmora-dev  its header, velmora.pc and the CMake package ("development")
# Included after every command's add_executable: each target named velmora or
# velmora-NAME in this directory is a command.
include(GNUInstallDirs)

get_property(velmora_directory_targets DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
set(velmora_commands "")
foreach(target ${velmora_directory_targets})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" AND target MATCHES "^velmora(-[a-z0-9]+)*$")
    list(APPEND velmora_commands ${target})
  endif()
endforeach()
install(TARGETS ${velmora_commands} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT commands)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_out}/man ${packaging_out}/completions)

# Man pages, compressed as Debian wants them. velmora's own is written by hand
# (its usage text is not English); the companions' come from their --help
# through help2man, so that a new option shows up by itself, with
# packaging/man/common.h2m (SEE ALSO) and, where it exists,
# packaging/man/COMMAND.h2m (the NAME line).
find_program(HELP2MAN help2man)
set(velmora_man_pages "")
foreach(command ${velmora_commands})
  set(page ${packaging_out}/man/${command}.1.gz)
  if(command STREQUAL "velmora")
    add_custom_command(OUTPUT ${page}
      COMMAND gzip -9n -c ${packaging}/man/velmora.1 > ${page}
      DEPENDS ${packaging}/man/velmora.1 VERBATIM)
  elseif(HELP2MAN)
    set(includes --include=${packaging}/man/common.h2m)
    set(include_files ${packaging}/man/common.h2m)
    if(EXISTS ${packaging}/man/${command}.h2m)
      list(APPEND includes --include=${packaging}/man/${command}.h2m)
      list(APPEND include_files ${packaging}/man/${command}.h2m)
    endif()
    # help2man names the page after the program it runs: a wrapper of the
    # command's name.
    file(GENERATE OUTPUT ${packaging_out}/help/${command}
      CONTENT "#!/bin/sh\nexec bash ${packaging}/help-for-man.sh $<TARGET_FILE:${command}> \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    add_custom_command(OUTPUT ${page}
      COMMAND ${HELP2MAN} --no-info --section=1 --version-string=${PROJECT_VERSION} ${includes}
        --output=${packaging_out}/man/${command}.1 ${packaging_out}/help/${command}
      COMMAND gzip -9nf ${packaging_out}/man/${command}.1
      DEPENDS ${command} ${include_files} ${packaging}/help-for-man.sh VERBATIM)
  else()
    continue()
  endif()
  list(APPEND velmora_man_pages ${page})
endforeach()
if(NOT HELP2MAN)
  message(STATUS "help2man not found: no man pages for the companion commands (Debian: apt-get install help2man)")
endif()

# Bash completion for each companion: the options its --help lists.
set(velmora_completions "")
foreach(command ${velmora_commands})
  if(NOT command STREQUAL "velmora")
    set(completion ${packaging_out}/completions/${command})
    add_custom_command(OUTPUT ${completion}
      COMMAND sh ${packaging}/bash-completion.sh $<TARGET_FILE:${command}> ${command} ${completion}
      DEPENDS ${command} ${packaging}/bash-completion.sh VERBATIM)
    list(APPEND velmora_completions ${completion})
  endif()
endforeach()

# Each package's copyright and changelog, as Debian places them.
add_custom_command(OUTPUT ${packaging_out}/changelog.gz
  COMMAND gzip -9n -c ${packaging}/changelog > ${packaging_out}/changelog.gz
  DEPENDS ${packaging}/changelog VERBATIM)
# A sanitized build is for the tests: its commands are not run to document
# themselves in every build (nor packaged).
if(VELMORA_SANITIZE)
  set(documentation_in_all "")
else()
  set(documentation_in_all ALL)
endif()
add_custom_target(velmora_documentation ${documentation_in_all}
  DEPENDS ${velmora_man_pages} ${velmora_completions})
# The changelog every package installs is made in every build, so that the
# library installs from a sanitized build too.
add_custom_target(velmora_changelog ALL DEPENDS ${packaging_out}/changelog.gz)

install(FILES ${velmora_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT commands)
install(FILES ${velmora_completions} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  COMPONENT commands)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora COMPONENT commands)
foreach(pair commands:velmora library:libvelmora0 development:libvelmora-dev)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 component)
  list(GET pair 1 package)
  install(FILES ${packaging}/copyright ${packaging_out}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# CPack: one Debian package per component, dependencies from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL commands library development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Directories 0755 whatever the umask of the user who packages.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_COMMANDS_PACKAGE_NAME velmora)
set(CPACK_DEBIAN_COMMANDS_PACKAGE_SECTION science)
# velmora-plot draws through gnuplot.
set(CPACK_DEBIAN_COMMANDS_PACKAGE_RECOMMENDS "gnuplot-nox | gnuplot")
# velmora-report --pdf prints its pages with chromium.
set(CPACK_DEBIAN_COMMANDS_PACKAGE_SUGGESTS "chromium")
set(CPACK_COMPONENT_COMMANDS_DESCRIPTION "non-Gaussianity of heart-rate increments at many time scales
velmora estimates lambda, the parameter of a Gaussian whose standard
deviation is log-normally distributed, from the coarse-grained, detrended
increments of a heartbeat-interval recording.
.
The commands: velmora analyses one recording at one scale; velmora-clean
removes what is not a heartbeat interval; velmora-scan computes lambda for
many recordings at many scales in one table, with surrogate baselines on
request; velmora-plot draws the method's figures with gnuplot;
velmora-report writes a self-contained HTML page per recording and one for
the cohort.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libvelmora${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# ldconfig runs through dpkg's trigger, as Debian wants, not from maintainer
# scripts: CPack writes those for a library in /usr/lib unless the package
# brings its own, which the two names standing for none (never created) say.
configure_file(${packaging}/libvelmora0.triggers ${packaging_out}/control/triggers COPYONLY)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
  ${packaging_out}/control/triggers ${packaging_out}/control/none/postinst ${packaging_out}/control/none/postrm)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "heart-rate interval analysis of velmora - shared library
libvelmora gives velmora's analysis to C and to any language that calls C:
reading recordings, cleaning them, lambda at one scale or at many, and
surrogate baselines, with the same numbers as the velmora commands.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvelmora-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "heart-rate interval analysis of velmora - development files
The header velmora/velmora.h, the pkg-config file velmora.pc and the CMake
package (find_package(velmora), target velmora::velmora) for programs that
use libvelmora.")

# A package of the companions without their man pages is refused.
configure_file(${packaging}/cpack-checks.cmake.in ${PROJECT_BINARY_DIR}/cpack-checks.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-checks.cmake)

include(CPack)
