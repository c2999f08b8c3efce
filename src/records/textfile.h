#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The whole file at path as text, with a leading UTF-8 byte-order mark
// removed. Throws record_error naming the real cause when it cannot be: not
// found ("File PATH not found!", velmora's words), permission denied, a
// directory, or a file that is not text (a NUL byte, a UTF-16 byte-order
// mark).
std::string readtextfile(const std::string& path);

// The whole file at path as bytes, with the same messages for a file that
// cannot be opened.
std::string readbinaryfile(const std::string& path);

// A file's bytes as text, as readtextfile gives them, with its messages.
std::string textfrombytes(std::string bytes, const std::string& path);

// Whether bytes begin as text: within the first 4096 bytes no control byte
// but tab, line ends and form feeds, and at least one digit (bytes above
// 0x7f are allowed, for UTF-8 and the 8-bit code pages); or a UTF-16
// byte-order mark before such text. An annotation file has NUL and control
// bytes in its first words.
bool looksliketext(std::string_view bytes);

// A short printable form of a piece of text for a message: at most about 20
// characters, control bytes as \xNN.
std::string quotedtoken(const std::string& text);

}  // namespace velmora
