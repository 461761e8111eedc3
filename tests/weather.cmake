# The weather readers on small files of each format, the sun against
# published values and the class estimated from them.
veltrane_gtest(weather_test
  SOURCES weather_sun_test.cpp weather_isc_test.cpp weather_csv_test.cpp weather_isd_test.cpp
    weather_file_test.cpp
  LIBRARIES veltrane_weather)
target_compile_definitions(weather_test PRIVATE VELTRANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
