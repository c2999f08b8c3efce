#pragma once

#include <string>

#include "compare/comparison.h"

namespace velmora {

// How the table is written: every column tab-separated, or the paper's
// table in Markdown or LaTeX.
enum class output_format { tsv, markdown, latex };

bool parseoutputformat(const std::string& text, output_format* format);

// The rows as tab-separated text: the header line of comparisoncolumns(),
// then one line per row; numbers in the shortest form that reads back to
// the same double, "nan" where a value could not be computed, nothing where
// a column does not apply.
std::string tsvtable(const std::vector<comparison_row>& rows);

// The table a paper prints: per scale (and per group when paired), each
// group's median [first quartile, third quartile], and for each group
// against the reference the AUC [interval] and the adjusted p (paired: the
// shift [interval] and the adjusted p); three significant digits.
std::string papertable(const std::vector<comparison_row>& rows, output_format format, double level,
                       adjustment adjust);

}  // namespace velmora
