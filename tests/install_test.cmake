# Installs the build in BUILD_DIR into a fresh PREFIX, as `cmake --install`
# would for a user, and starts the program the way the desktop does: from the
# Exec line of the installed launcher, with PREFIX/bin on the PATH. The
# program must still be running, showing its window, after a few seconds.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -P install_test.cmake

set(id org.example.Veltrane)
file(REMOVE_RECURSE ${PREFIX})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

include(GNUInstallDirs)
set(launcher ${PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${id}.desktop)
foreach(file
    ${CMAKE_INSTALL_BINDIR}/veltrane
    ${CMAKE_INSTALL_BINDIR}/veltrane-cli
    ${CMAKE_INSTALL_LIBDIR}/veltrane/veltrane-pictures.so
    ${CMAKE_INSTALL_DATADIR}/applications/${id}.desktop
    ${CMAKE_INSTALL_DATADIR}/metainfo/${id}.metainfo.xml
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps/${id}.png
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps/${id}.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# veltrane-cli needs Qt Core alone, so that it starts fast; its pictures come
# from the installed module, found from the installed program.
set(cli ${PREFIX}/${CMAKE_INSTALL_BINDIR}/veltrane-cli)
execute_process(COMMAND objdump -p ${cli} RESULT_VARIABLE result OUTPUT_VARIABLE headers)
string(REGEX MATCHALL "NEEDED +libQt6[A-Za-z]+" qt "${headers}")
if(NOT result EQUAL 0 OR NOT qt MATCHES "^NEEDED +libQt6Core$")
  message(FATAL_ERROR "veltrane-cli should need Qt Core alone, needs: ${qt}")
endif()
set(picture ${PREFIX}/profile.svg)
execute_process(COMMAND ${cli} profile --emission 100 --stack-height 50 --stack-diameter 1
    --exit-velocity 10 --gas-temperature 150 --wind-speed 5 --class D --air-temperature 20
    --plot ${picture}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS ${picture})
  message(FATAL_ERROR "the installed veltrane-cli drew no picture (${result}):\n${output}")
endif()

# The launcher's icon name has to find the installed icon.
file(STRINGS ${launcher} icon REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
if(NOT EXISTS ${PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps/${icon}.png)
  message(FATAL_ERROR "the launcher's icon \"${icon}\" is not installed")
endif()

# The software centre's view of the installed tree: the metainfo file, the
# launcher it names and the icon together.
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

execute_process(COMMAND ${executable} ${command} TIMEOUT 3
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result MATCHES "timeout")
  message(FATAL_ERROR "${executable} ended at once (${result}):\n${output}")
endif()
message(STATUS "${exec} started ${executable} from ${launcher}")
