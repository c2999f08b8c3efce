#pragma once

// A recording as read, made ready for scanseries: its intervals in the unit
// rule's unit, cleaned when asked, each with its beat's time on the
// recording's own clock, with what the reader dropped and cleaning removed.

#include <array>
#include <string>
#include <vector>

#include "analysis/scantable.h"
#include "analysis/timetext.h"
#include "quality/cleaning.h"
#include "quality/warnings.h"
#include "records/recording.h"

namespace velmora {

struct prepared_series {
    std::vector<double> values;    // the intervals to analyse, divided by unit_factor to give seconds
    double unit_factor = 1.0;
    unit_source source = unit_source::given;  // the unit rule sees all values: only a unit given can be the wrong one
    series_timing timing;          // beat times of the values, the span as read, what was taken out
    recording_clock clock;         // where time 0 lies on the clock, when the record says
    std::vector<std::string> cleaning;  // what cleaning did, one line each (see cleaningreport); empty without
    std::array<rule_tally, cleaning_rule_count> removed_by{};  // what each cleaning rule removed (seconds as analysed)
    std::string message;           // why nothing can be analysed; then values is empty
};

// The recording's intervals, read with the given unit (record_unit::automatic:
// the unit rule of intervalunitfactor), cleaned by rules when clean is set.
prepared_series prepareseries(const recording_data& input, record_unit unit, bool clean,
                              const cleaning_rules& rules = {});

}  // namespace velmora
