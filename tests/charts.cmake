# Tests of the charts target.

# Writes the reference stack's pictures to a folder for looking at:
# charts_gallery OUT_DIR.
add_executable(charts_gallery charts_gallery.cpp)
target_link_libraries(charts_gallery PRIVATE veltrane_charts veltrane_testheaders)
veltrane_warnings(charts_gallery)

# One binary of every chart's tests.
veltrane_gtest(charts_test
  SOURCES chartsfixture.cpp charts_profile_test.cpp charts_map_test.cpp charts_windrose_test.cpp
    charts_shares_test.cpp charts_files_test.cpp charts_view_test.cpp
  LIBRARIES veltrane_charts veltrane_referencestack)
