# Tests of the formats target.
add_library(veltrane_csvrows STATIC formats_csvrows.cpp)
target_include_directories(veltrane_csvrows PRIVATE ${CSV_INCLUDE_DIR})
target_link_libraries(veltrane_csvrows PUBLIC veltrane_testheaders GTest::gtest PRIVATE ${CSV_LIBRARY})
veltrane_warnings(veltrane_csvrows)

veltrane_gtest(formats_scenario_test SOURCES formats_scenario_test.cpp LIBRARIES veltrane_formats)
veltrane_gtest(formats_batch_test SOURCES formats_batch_test.cpp LIBRARIES veltrane_formats)
veltrane_gtest(formats_results_test SOURCES formats_results_test.cpp
  LIBRARIES veltrane_formats veltrane_csvrows nlohmann_json::nlohmann_json)
veltrane_gtest(formats_site_test SOURCES formats_site_test.cpp
  LIBRARIES veltrane_formats veltrane_csvrows nlohmann_json::nlohmann_json)
veltrane_gtest(formats_sitetext_test SOURCES formats_sitetext_test.cpp LIBRARIES veltrane_formats)
# ISCST3 runstreams, EPA's example and the speed runstream from ../shared/data/isc.
veltrane_gtest(formats_runstream_test SOURCES formats_runstream_test.cpp LIBRARIES veltrane_formats)
target_compile_definitions(formats_runstream_test PRIVATE VELTRANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
