# The screening library against the calculator's chain and against searches
# that evaluate every metre.
# Its searches of every metre take half a minute together, a few seconds each.
veltrane_gtest(screening_test SOURCES screening_test.cpp LIBRARIES veltrane_screening SHARDS 4)
