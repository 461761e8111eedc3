# Makes the Debian package of the build in BUILD_DIR as `make package` does,
# unpacks it into a fresh folder as dpkg would install it, and checks it: its
# control fields, that it holds exactly what `cmake --install` installs (the
# programs, the pictures module, the manual page, launchers, AppStream
# entries, icons and Debian's documents among them), that veltrane-cli
# starts from it, finds its pictures module there and says the package's
# version, and that lintian finds nothing to report.
#
#   cmake -DBUILD_DIR=<build> -DWORK=<empty folder> -DLIBDIR=<CMAKE_INSTALL_LIBDIR>
#         -P package_test.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${result}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run(cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}/out)
file(GLOB debs ${WORK}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages, not one: ${debs}")
endif()
set(deb ${debs})

# Control fields.
function(field name)
  execute_process(COMMAND dpkg-deb --field ${deb} ${name} OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${name} "${value}" PARENT_SCOPE)
endfunction()
foreach(name Package Version Architecture Maintainer Section Depends Description)
  field(${name})
endforeach()
include(${BUILD_DIR}/packaging/generated/packageversion.cmake)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
  OUTPUT_STRIP_TRAILING_WHITESPACE)
set(expected
  "Package=veltrane" "Version=${CPACK_DEBIAN_PACKAGE_VERSION}" "Architecture=${arch}"
  "Maintainer=The Veltrane team <veltrane@example.org>" "Section=science")
foreach(pair IN LISTS expected)
  string(REGEX MATCH "^[^=]+" name "${pair}")
  string(REGEX REPLACE "^[^=]+=" "" value "${pair}")
  if(NOT "${${name}}" STREQUAL "${value}")
    message(FATAL_ERROR "${name}: \"${${name}}\", not \"${value}\"")
  endif()
endforeach()
get_filename_component(name ${deb} NAME)
if(NOT name STREQUAL "veltrane_${Version}_${arch}.deb")
  message(FATAL_ERROR "the package is named ${name}")
endif()
# dpkg-shlibdeps found the libraries of every program and of the module.
foreach(library libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6
    libqt6svg6 libcsv3)
  if(NOT Depends MATCHES "(^|, )${library}( |,|$)")
    message(FATAL_ERROR "Depends lacks ${library}: ${Depends}")
  endif()
endforeach()

# The files: exactly those that `cmake --install` installs, under /usr.
run(dpkg-deb -x ${deb} ${WORK}/root)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/install/usr)
file(GLOB_RECURSE packed RELATIVE ${WORK}/root ${WORK}/root/*)
file(GLOB_RECURSE installed RELATIVE ${WORK}/install ${WORK}/install/*)
list(SORT packed)
list(SORT installed)
if(NOT packed STREQUAL installed)
  set(missing ${installed})
  list(REMOVE_ITEM missing ${packed})
  set(extra ${packed})
  list(REMOVE_ITEM extra ${installed})
  message(FATAL_ERROR "the package differs from cmake --install:\n"
    "not packed: ${missing}\nnot installed: ${extra}")
endif()
foreach(file
    usr/bin/veltrane usr/bin/veltrane-cli usr/bin/veltrane-analysis
    usr/${LIBDIR}/veltrane/veltrane-pictures.so
    usr/share/man/man1/veltrane-cli.1.gz
    usr/share/applications/org.example.Veltrane.desktop
    usr/share/applications/org.example.Veltrane.Analysis.desktop
    usr/share/metainfo/org.example.Veltrane.metainfo.xml
    usr/share/metainfo/org.example.Veltrane.Analysis.metainfo.xml
    usr/share/icons/hicolor/48x48/apps/org.example.Veltrane.png
    usr/share/icons/hicolor/scalable/apps/org.example.Veltrane.Analysis.svg
    usr/share/doc/veltrane/copyright usr/share/doc/veltrane/changelog.Debian.gz)
  if(NOT EXISTS ${WORK}/root/${file})
    message(FATAL_ERROR "not in the package: ${file}")
  endif()
endforeach()
file(READ ${WORK}/root/usr/share/doc/veltrane/copyright copyright LIMIT 100)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
  message(FATAL_ERROR "the copyright file is not in Debian's machine-readable form")
endif()
run(sh -c "gzip -dc '${WORK}/root/usr/share/doc/veltrane/changelog.Debian.gz' | head -n 1")
string(FIND "${output}" "veltrane (${Version}) " at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the changelog's first entry is not of ${Version}: ${output}")
endif()

# veltrane-cli from the unpacked package: its version, and a picture, which
# it draws with the module from the package's LIBDIR/veltrane.
set(cli ${WORK}/root/usr/bin/veltrane-cli)
run(${cli} --version)
file(STRINGS ${BUILD_DIR}/packaging/generated/versiontext.h line REGEX "kVersionText")
string(REGEX REPLACE ".*kVersionText = \"([^\"]*)\".*" "\\1" version "${line}")
if(NOT output STREQUAL "veltrane-cli ${version}\n")
  message(FATAL_ERROR "veltrane-cli --version from the package says: ${output}")
endif()
string(REGEX MATCH "^[0-9.]+" number "${version}")
string(REGEX MATCH "git [0-9a-f]+" commit "${version}")
string(REPLACE "git " "" commit "${commit}")
string(FIND "${Version}" "${number}" at)
if(NOT at EQUAL 0 OR (commit AND NOT Version MATCHES "\\.${commit}-1$"))
  message(FATAL_ERROR "the package's version ${Version} is not the program's ${version}")
endif()
run(${cli} profile --emission 100 --stack-height 50 --stack-diameter 1 --exit-velocity 10
  --gas-temperature 150 --wind-speed 5 --class D --air-temperature 20 --from 100 --to 5000
  --plot ${WORK}/profile.png -o ${WORK}/profile.csv)
if(NOT EXISTS ${WORK}/profile.png)
  message(FATAL_ERROR "veltrane-cli from the package drew no picture:\n${output}")
endif()

find_program(LINTIAN lintian)
if(LINTIAN)
  run(${LINTIAN} --fail-on error,warning ${deb})
  if(output MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian:\n${output}")
  endif()
endif()
