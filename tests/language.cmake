# The two languages: the texts and the locale's choice, and veltrane-cli's
# words in English and in Russian.
veltrane_gtest(language_test SOURCES language_test.cpp
  LIBRARIES veltrane_clirun veltrane_translations)
# The analysis window and the calculator's windows in each locale.
veltrane_qtest(language_window_test SOURCES language_window_test.cpp
  LIBRARIES veltrane_analysis veltrane_calculator veltrane_translations
  LOCALES en_US.UTF-8 ru_RU.UTF-8 C.UTF-8)
