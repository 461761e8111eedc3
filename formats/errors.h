#ifndef VELTRANE_FORMATS_ERRORS_H
#define VELTRANE_FORMATS_ERRORS_H

// The two ways reading and writing the program's files can fail. what() is
// the whole message in UTF-8, ready to be shown after the program's name.

#include <stdexcept>
#include <string>

// Input that cannot be used: a value that is no number or out of its range, a
// missing value, a malformed or unreadable scenario or batch file. The
// message starts with where the input came from: an option
// ("--emission: ..."), a file ("stack.toml: ...") or a place in a file
// ("stack.toml:3:12: ...", line and column counted from 1).
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Results that cannot be written: "не удалось записать файл «map.asc»: ...".
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#endif
