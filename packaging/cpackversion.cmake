# Read by cpack: the Debian version that the last build wrote.
include(${CPACK_VELTRANE_VERSION_FILE})
