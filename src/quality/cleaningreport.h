#pragma once

#include <string>
#include <vector>

#include "quality/cleaning.h"

namespace velmora {

// What a cleaning did, as lines of text without newlines: the unit decided,
// then for each rule how many intervals it removed and how much time that
// was (or that it was switched off), then what was kept.
std::vector<std::string> cleaningreport(const cleaned_series& cleaned, const cleaning_rules& rules);

}  // namespace velmora
