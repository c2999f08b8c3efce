#pragma once

#include <string>
#include <vector>

#include "quality/cleaning.h"

namespace velmora {

// The intervals one per line, each in the shortest form that reads back as
// the same double.
std::string intervalstext(const std::vector<double>& intervals);

// The removed rows as a tab-separated table with a header line: row (counted
// from 1), value as read (shortest round-trip form), rule.
std::string removedtable(const std::vector<removed_interval>& removed);

// Prints what each rule removed on standard error.
void printcleaningreport(const cleaned_series& cleaned, const cleaning_rules& rules);

// Writes text through the safe output path (fastio/safeoutput.h): to the
// file at path, replaced only on success, or to standard output when path is
// empty or "-". On failure prints why and returns false.
bool writeresult(const std::string& path, const std::string& text);

}  // namespace velmora
