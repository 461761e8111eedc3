# Installs the build in BUILD_DIR into a fresh PREFIX, as `cmake --install`
# would for a user, and starts the analysis program the way the desktop
# does: from the Exec line of its installed launcher. The program must still
# be running, showing its window, after a few seconds.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -P analysis_install_test.cmake

set(id org.example.Veltrane.Analysis)
file(REMOVE_RECURSE ${PREFIX})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

include(GNUInstallDirs)
set(launcher ${PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${id}.desktop)
set(icons ${PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(file
    ${PREFIX}/${CMAKE_INSTALL_BINDIR}/veltrane-analysis
    ${launcher}
    ${PREFIX}/${CMAKE_INSTALL_DATADIR}/metainfo/${id}.metainfo.xml
    ${icons}/48x48/apps/${id}.png
    ${icons}/256x256/apps/${id}.png
    ${icons}/scalable/apps/${id}.svg)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The launcher's name is the one the desktop menu shows, and its icon name
# finds the installed icon.
file(STRINGS ${launcher} name REGEX "^Name=" ENCODING UTF-8)
if(NOT name STREQUAL "Name=Veltrane: анализ")
  message(FATAL_ERROR "the launcher is named \"${name}\"")
endif()
file(STRINGS ${launcher} icon REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS ${icons}/48x48/apps/${icon}.png)
  message(FATAL_ERROR "the launcher's icon \"${icon}\" is not installed")
endif()

# The software centre's view of the installed tree, both programs in it.
execute_process(COMMAND appstreamcli validate-tree --no-net ${PREFIX}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed:\n${output}")
endif()

file(STRINGS ${launcher} exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
separate_arguments(command UNIX_COMMAND "${exec}")
list(GET command 0 program)
find_program(executable ${program} PATHS ${PREFIX}/${CMAKE_INSTALL_BINDIR} NO_DEFAULT_PATH
  NO_CACHE)
if(NOT executable)
  message(FATAL_ERROR "the launcher's Exec line \"${exec}\" names no installed program")
endif()
list(REMOVE_AT command 0)

# Its settings go to the prefix, not to the home of whoever runs the test.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${PREFIX}/config
    ${executable} ${command} TIMEOUT 3
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result MATCHES "timeout")
  message(FATAL_ERROR "${executable} ended at once (${result}):\n${output}")
endif()
message(STATUS "${exec} started ${executable} from ${launcher}")
