#ifndef VELTRANE_TEXT_MESSAGES_H
#define VELTRANE_TEXT_MESSAGES_H

// The words that the messages of every reader and writer share, so that a
// name is quoted and a failed file operation explained the same way
// wherever it happens.

#include <string>
#include <string_view>

// A name from the input as a message quotes it: Quoted("emision") is
// "«emision»".
std::string Quoted(std::string_view text);

// The reason of a failed file operation, from its errno: the common ones in
// words of their own (ENOENT: "нет такого файла или папки"), the rest as the
// system states them.
std::string SystemErrorText(int error);

#endif
