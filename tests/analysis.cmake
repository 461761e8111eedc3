# Tests of the analysis program: what its tabs compute, the worker that
# computes it, and the window as a user meets it.
veltrane_gtest(analysis_analyses_test SOURCES analysis_analyses_test.cpp
  LIBRARIES veltrane_analysis)

# The worker needs an event loop but no screen.
add_executable(analysis_job_test analysis_job_test.cpp)
target_link_libraries(analysis_job_test PRIVATE veltrane_analysis Qt6::Test)
veltrane_warnings(analysis_job_test)
veltrane_qt_objects(analysis_job_test)
add_test(NAME analysis_job_test COMMAND analysis_job_test)
set_tests_properties(analysis_job_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)

# One binary for the tests of every tab and of the window around them.
veltrane_qtest(analysis_window_test
  SOURCES analysis_window_fixture.cpp analysis_window_profile_test.cpp
    analysis_window_worst_test.cpp analysis_window_map_test.cpp analysis_window_files_test.cpp
    analysis_window_shell_test.cpp analysis_window_site_test.cpp
  LIBRARIES veltrane_analysis veltrane_version nlohmann_json::nlohmann_json Qt6::Svg)
# Its files are checked against veltrane-cli's.
target_compile_definitions(analysis_window_test PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
add_dependencies(analysis_window_test veltrane-cli veltrane-pictures)
# It measures how long the window keeps an event waiting while a map of a
# million cells is made: alone on the machine, not beside other tests.
set_tests_properties(analysis_window_test PROPERTIES RUN_SERIAL TRUE)
# The layout once more at twice the size, as on a high-density screen.
add_test(NAME analysis_window_test_x2 COMMAND analysis_window_test tabsFitTheirTexts)
set_tests_properties(analysis_window_test_x2 PROPERTIES
  ENVIRONMENT "QT_SCALE_FACTOR=2" TIMEOUT 300 RESOURCE_LOCK xserver)

# The analysis program on the desktop: a valid launcher and software-centre
# entry, and an install that starts it from its launcher.
add_test(NAME analysis_launcher_validates
  COMMAND desktop-file-validate ${VELTRANE_DESKTOP_FILES}/org.example.Veltrane.Analysis.desktop)
set_tests_properties(analysis_launcher_validates PROPERTIES FAIL_REGULAR_EXPRESSION "(error|warning):")
add_test(NAME analysis_metainfo_validates
  COMMAND appstreamcli validate --no-net
    ${VELTRANE_DESKTOP_FILES}/org.example.Veltrane.Analysis.metainfo.xml)
add_test(NAME analysis_install_starts_from_launcher
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
    -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/analysis-install-prefix
    -P ${CMAKE_CURRENT_SOURCE_DIR}/analysis_install_test.cmake)
set_tests_properties(analysis_install_starts_from_launcher PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver)

# The site editor: typing, pasting, marks, the receptor count and the site
# read back; its layout once more at twice the size.
veltrane_qtest(analysis_siteeditor_test SOURCES analysis_siteeditor_test.cpp
  LIBRARIES veltrane_siteeditor)
add_test(NAME analysis_siteeditor_test_x2 COMMAND analysis_siteeditor_test fitsItsTexts)
set_tests_properties(analysis_siteeditor_test_x2 PROPERTIES
  ENVIRONMENT "QT_SCALE_FACTOR=2" TIMEOUT 300 RESOURCE_LOCK xserver)

