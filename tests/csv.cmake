# The CSV reader where its callers' tests do not reach: blocks and kept fields.
veltrane_gtest(csv_test SOURCES csv_reader_test.cpp LIBRARIES veltrane_csv)
