#pragma once

#include <string>

#include "records/recording.h"

namespace velmora {

// What the first line of a record's header says about time:
// `name [signals [frequency[/counter[(base)]] [samples [base-time [base-date]]]]]`.
struct wfdb_header {
    double frequency = 250.0;  // samples per second; 250 when the header gives none
    bool frequency_given = false;
    clock_time start;          // base time and date, when given
};

// Reads a header's text; comment lines (starting with #) and blank lines
// before the record line are skipped. Throws record_error, naming path, for
// a header without a record line or with a field that cannot be read.
wfdb_header parsewfdbheader(const std::string& text, const std::string& path);

}  // namespace velmora
