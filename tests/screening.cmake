# The screening library against the calculator's chain and against searches
# that evaluate every metre.
veltrane_gtest(screening_test SOURCES screening_test.cpp LIBRARIES veltrane_screening)
