#ifndef VELTRANE_PACKAGING_VELTRANEVERSION_H
#define VELTRANE_PACKAGING_VELTRANEVERSION_H

// The version of the build: the one of project() in the top CMakeLists.txt,
// with the commit when built from a git checkout, as veltrane-cli --version
// and the analysis program's About window give it. Examples: "1.01", or
// "1.01 (git 0123456789ab)". The Debian package's version is made from the
// same two (version.cmake).
const char* VeltraneVersion();

#endif
