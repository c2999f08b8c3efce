#pragma once

#include <string>

namespace velmora {

// The chromium on PATH, or empty with why in *problem.
std::string findchromium(std::string* problem);

// Prints the page at html_path to pdf_path through headless chromium,
// replacing pdf_path through the safe output path. False after saying why
// on standard error.
bool printpdf(const std::string& chromium, const std::string& html_path, const std::string& pdf_path);

}  // namespace velmora
