#pragma once

// Small helpers for the detrending tests: one-based matrices from row lists
// and the regex of a fatal report.

#include <initializer_list>
#include <string>

#include "numeric/onebased.h"

namespace velmora::testing {

// A matrix(1, rows, 1, cols) holding the given rows; release with release_matrix.
inline double** filled_matrix(std::initializer_list<std::initializer_list<double>> rows)
{
    const int nrow = static_cast<int>(rows.size());
    const int ncol = static_cast<int>(rows.begin()->size());
    double** m = matrix(1, nrow, 1, ncol);
    int i = 1;
    for (const auto& row : rows) {
        int j = 1;
        for (double value : row)
            m[i][j++] = value;
        i++;
    }
    return m;
}

// The whole three-line fatal report for a message (regex-escaped), anchored at
// its end.
inline std::string fatal_report(const std::string& message)
{
    std::string escaped;
    for (char c : message) {
        if (std::string("\\.^$|()[]{}*+?").find(c) != std::string::npos)
            escaped += '\\';
        escaped += c;
    }
    return "Velmora run-time error\\.\\.\\.\n" + escaped + "\n\\.\\.\\.now exiting to system\\.\\.\\.\n$";
}

}  // namespace velmora::testing
