#pragma once

namespace velmora {

// The numbers of the companion commands' options. Each takes the whole text
// or nothing: false for an empty text, trailing characters, a value that is
// not finite, or a whole number beyond an int.
bool readoptionnumber(const char* text, double* value);
bool readoptionwhole(const char* text, int* value);

}  // namespace velmora
