#pragma once

// What a number is worth: the words of a table's flags column. A row's
// flags are empty when there is nothing to say; otherwise they name, comma
// separated and in the order below, every reason not to publish its lambda
// as it stands. status keeps its own meaning (ok or error).

#include <span>
#include <string>
#include <vector>

#include "analysis/recording.h"
#include "analysis/surrogatebaseline.h"
#include "quality/warnings.h"

namespace velmora {

// Below this many non-overlapping stretches of the scale in the series, the
// increments at that scale are too few independent samples for lambda.
inline constexpr int fewest_stretches = 30;

// Above this median distance of the surrogates' amplitude spectra from the
// series' own (see amplitudespectrumdistance), the surrogates are not the
// linear process they stand for. Cleaned recordings come within 1% to 4.5%;
// recordings with spikes and gaps left in lie at 5% to 36%.
inline constexpr double largest_spectrum_distance = 0.10;

struct flag_description {
    const char* word;
    const char* meaning;
};

// Every flag word with what it means for the number, in table order.
std::span<const flag_description> flagdescriptions();

// The words of the series' data warnings, in their order.
std::vector<std::string> dataflags(std::span<const data_warning> warnings);

// A row's flags: the series' data flags, then what the scale's analysis and
// its surrogates (when any were asked for; else nullptr) show.
std::string rowflags(std::span<const std::string> data_flags, const scale_analysis& analysis,
                     const surrogate_baseline* surrogates);

// The flags of one series' analysis at one scale, without surrogates: its
// data flags (values divided by unit_factor, decided as source says), then
// the scale's.
std::string analysisflags(std::span<const double> values, double unit_factor, unit_source source,
                          const scale_analysis& analysis);

}  // namespace velmora
