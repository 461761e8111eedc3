# Writes what the programs and the package say of their version, at every
# build, so that a new commit is seen without configuring again:
#   HEADER     versiontext.h, kVersionText: "1.01", or
#              "1.01 (git 0123456789ab)" when built from a git checkout;
#   CHANGELOG  changelog.Debian.gz: CHANGELOG_IN with, from a checkout, an
#              entry of its own for the snapshot on top;
#   PACKAGE    packageversion.cmake, read by CPack: the Debian version,
#              "1.01-1", or "1.01+git20261216174500.0123456789ab-1" from a
#              checkout (the commit's time first, so that later snapshots
#              sort after earlier ones).
# Each file is replaced only when its text changes: nothing is rebuilt for a
# build from the same commit.
#
#   cmake -DVERSION=1.01 -DSOURCE_DIR=... -DHEADER=... -DCHANGELOG_IN=...
#         -DCHANGELOG=... -DPACKAGE=... -P version.cmake

set(commit "")
find_program(GIT git)
if(GIT AND EXISTS ${SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} log -1 --format=%h%n%cd%n%cD --abbrev=12
      --date=format-local:%Y%m%d%H%M%S
    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(result EQUAL 0)
    string(REPLACE "\n" ";" log "${log}")
    list(GET log 0 commit)
    list(GET log 1 stamp)
    list(GET log 2 date)
  endif()
endif()

if(commit)
  set(text "${VERSION} (git ${commit})")
  set(debian "${VERSION}+git${stamp}.${commit}-1")
else()
  set(text "${VERSION}")
  set(debian "${VERSION}-1")
endif()

function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

write_if_changed(${HEADER} "// Written by packaging/version.cmake at each build.
constexpr const char* kVersionText = \"${text}\";
")
write_if_changed(${PACKAGE} "set(CPACK_DEBIAN_PACKAGE_VERSION \"${debian}\")\n")

# Debian reads the changelog's first entry as the package's version.
file(READ ${CHANGELOG_IN} changelog)
if(commit)
  set(changelog "veltrane (${debian}) unstable; urgency=medium

  * Built from git commit ${commit}.

 -- The Veltrane team <veltrane@example.org>  ${date}

${changelog}")
endif()
get_filename_component(plain ${CHANGELOG} NAME_WLE)
get_filename_component(folder ${CHANGELOG} DIRECTORY)
write_if_changed(${folder}/${plain} "${changelog}")
# -n: no name or time stamp inside, so that equal texts give equal files.
execute_process(COMMAND gzip -9nkf ${folder}/${plain} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip ${folder}/${plain} failed: ${result}")
endif()
