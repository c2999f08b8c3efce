#pragma once

#include <string>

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

// A short printable form of a piece of text for a message: at most about 20
// characters, control bytes as \xNN.
std::string quotedtoken(const std::string& text);

}  // namespace velmora
