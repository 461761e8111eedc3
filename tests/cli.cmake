# Tests of the cli target: veltrane-cli run as a user runs it.
add_library(veltrane_clirun STATIC cli_run.cpp)
target_compile_definitions(veltrane_clirun PRIVATE VELTRANE_CLI="$<TARGET_FILE:veltrane-cli>")
target_link_libraries(veltrane_clirun PUBLIC veltrane_testheaders GTest::gtest)
add_dependencies(veltrane_clirun veltrane-cli)
veltrane_warnings(veltrane_clirun)

veltrane_gtest(cli_commands_test SOURCES cli_commands_test.cpp
  LIBRARIES veltrane_clirun veltrane_csvrows veltrane_screening veltrane_version
    nlohmann_json::nlohmann_json)
veltrane_gtest(cli_errors_test SOURCES cli_errors_test.cpp LIBRARIES veltrane_clirun)
veltrane_gtest(cli_files_test SOURCES cli_files_test.cpp LIBRARIES veltrane_clirun Qt6::Gui)
veltrane_gtest(cli_site_test SOURCES cli_site_test.cpp
  LIBRARIES veltrane_clirun veltrane_csvrows nlohmann_json::nlohmann_json Qt6::Gui)
# The PDF reports read back with poppler's pdftotext, pdfinfo, pdffonts and
# pdftoppm.
veltrane_gtest(cli_report_test SOURCES cli_report_test.cpp
  LIBRARIES veltrane_clirun veltrane_csvrows veltrane_numbers)
