#ifndef VELTRANE_FORMATS_ORIGIN_H
#define VELTRANE_FORMATS_ORIGIN_H

// Where a value was given and the reading of a number given as text: what
// every reader of the program's inputs shares (scenario, batch and site
// files, the command line). Apart from scenariovalues.h so that the site's
// readers need not see the scenario's receptor point.

#include <cstddef>
#include <string>
#include <string_view>

// Where a value was given, for messages: an option ("--emission", line 0) or
// a place in a file ("stack.toml", line 3, column 12).
struct Origin {
    std::string_view where;
    std::size_t line = 0;
    std::size_t column = 0;

    // "--emission", "stack.toml:3:12".
    std::string text() const;
};

// Throws InputError "ORIGIN: message".
[[noreturn]] void Refuse(const Origin& origin, const std::string& message);

// The number that text denotes by the calculator's reading with either "," or
// "." as the decimal mark (ReadNumber): ReadValue("62,7", ...) is 62.7, and
// an empty text reads 0, as an empty field of the calculator does.
// Throws InputError with the calculator's message after the origin:
//   "--emission: '1x' is not a valid floating point value"
//   "stack.toml:2:12: '1e999' ..." is "stack.toml:2:12: Floating point overflow".
double ReadValue(std::string_view text, const Origin& origin);

#endif
