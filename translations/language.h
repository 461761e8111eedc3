#ifndef VELTRANE_TRANSLATIONS_LANGUAGE_H
#define VELTRANE_TRANSLATIONS_LANGUAGE_H

// The language of veltrane-cli, veltrane-analysis and their pictures and
// reports: Russian, the language the texts are written in, unless the
// locale's language is English. The calculator keeps Russian in any locale
// and never calls this.

// Whether the locale's language for messages is English: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty, as POSIX takes
// them, is "en" or starts with "en_" or "en." ("en_US.UTF-8", "en_GB").
// Every other value, "C" and "POSIX" included, and none at all keep Russian,
// so that the scripts that read the program's messages see no change.
bool EnglishLocale();

// When EnglishLocale(), installs the English translation (embedded in the
// program) for tr() and uic's texts, if a QCoreApplication exists, and for
// the texts of the layers without Qt (text/text.h) in any case. Called once
// at start, before any other thread.
void UseLocaleLanguage();

#endif
