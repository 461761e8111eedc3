# The site engine: the run with its statistics against hand computations and
# brute force.
veltrane_gtest(siterun_test SOURCES siterun_test.cpp LIBRARIES veltrane_site)
