# The two languages: the texts and the locale's choice, and veltrane-cli's
# words in English and in Russian.
veltrane_gtest(language_test SOURCES language_test.cpp
  LIBRARIES veltrane_clirun veltrane_translations)
