# The site engine: the run with its statistics against hand computations and
# brute force.
veltrane_gtest(siterun_test SOURCES siterun_test.cpp siterun_parts_test.cpp sitefixture.cpp
  LIBRARIES veltrane_site)

# The fast plume engine against the checked chain and its scalar reference,
# on every instruction set that Highway built it for and the machine has.
veltrane_gtest(site_kernel_test SOURCES site_kernel_test.cpp LIBRARIES veltrane_site)

# The memory a run is estimated to take, against what it takes: the binary
# counts every allocation, so it has no other tests.
veltrane_gtest(siterun_memory_test SOURCES siterun_memory_test.cpp sitefixture.cpp
  LIBRARIES veltrane_site)
