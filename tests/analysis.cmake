# Tests of the analysis program: what its tabs compute, the worker that
# computes it, and the window as a user meets it.
veltrane_gtest(analysis_analyses_test SOURCES analysis_analyses_test.cpp
  LIBRARIES veltrane_analysis)

# The worker needs an event loop but no screen.
add_executable(analysis_job_test analysis_job_test.cpp)
target_link_libraries(analysis_job_test PRIVATE veltrane_analysis Qt6::Test)
veltrane_warnings(analysis_job_test)
add_test(NAME analysis_job_test COMMAND analysis_job_test)
set_tests_properties(analysis_job_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)

veltrane_qtest(analysis_window_test SOURCES analysis_window_test.cpp
  LIBRARIES veltrane_analysis nlohmann_json::nlohmann_json Qt6::Svg)
# The layout once more at twice the size, as on a high-density screen.
add_test(NAME analysis_window_test_x2 COMMAND analysis_window_test tabsFitTheirTexts)
set_tests_properties(analysis_window_test_x2 PROPERTIES
  ENVIRONMENT "QT_SCALE_FACTOR=2" TIMEOUT 300 RESOURCE_LOCK xserver)
