/*
 * Turns a series' data warnings and one scale's analysis into the comma-separated flags column of
 * a row, and lists every flag word with its meaning. dataflags copies each warning's word in
 * order. rowflags appends those words, then up to three words that the scale's analysis and its
 * optional surrogates can raise, each through add. analysisflags chains datawarnings, dataflags
 * and rowflags for a series with no surrogates.
 */
#include "analysis/flags.h"

namespace velmora {

namespace {

// flagdescriptions hands out a span over this static array, so the words and meanings stay valid
// for the whole run.
constexpr flag_description descriptions[] = {
    {"unit",
     "the unit the values were read in disagrees with their median: the intervals are 1000 times too long or too "
     "short, and lambda describes nothing; give the unit"},
    {"offset",
     "the first interval is the time from the start of the recording to the first beat, not an interval; it "
     "inflates lambda: clean the recording"},
    {"gaps",
     "intervals longer than 2 s, where the recorder lost the signal; they inflate lambda: clean the recording"},
    {"short",
     "intervals shorter than 0.2 s, spurious beat detections; they inflate lambda: clean the recording"},
    {"lambda2-nonpositive",
     "lambda squared came out at or below zero (the increments are flatter-topped than a Gaussian): lambda is "
     "printed as 0, which is not a measured zero; the column lambda2 holds the estimate"},
    {"few-stretches",
     "the series holds fewer than 30 non-overlapping stretches of the scale: too few independent increments for "
     "lambda at that scale; use a shorter scale or a longer recording"},
    {"surrogate-spectrum",
     "the surrogates' amplitude spectra lie more than 10% (median) from the series' own, so they do not stand for "
     "a linear process like it: clean the recording before comparing with surrogates"},
};

void add(std::string* flags, const std::string& word)
{
    // Commas go only between words: "unit" then "gaps" gives "unit,gaps".
    if (!flags->empty())
        *flags += ',';
    *flags += word;
}

}  // namespace

std::span<const flag_description> flagdescriptions()
{
    return descriptions;
}

std::vector<std::string> dataflags(std::span<const data_warning> warnings)
{
    std::vector<std::string> words;
    for (const data_warning& warning : warnings)
        words.emplace_back(warning.flag);
    return words;
}

std::string rowflags(std::span<const std::string> data_flags, const scale_analysis& analysis,
                     const surrogate_baseline* surrogates)
{
    std::string flags;
    for (const std::string& word : data_flags)
        add(&flags, word);
    // Written as !(lambda2 > 0.0) so that a NaN lambda2 is flagged too, which lambda2 <= 0.0 would
    // miss. Only ok analyses are judged, here and below.
    if (analysis.ok && !(analysis.lambda2 > 0.0))
        add(&flags, "lambda2-nonpositive");
    // stretches stays -1 when the scale was never reached, and the >= 0 test keeps that marker
    // from counting as too few.
    if (analysis.ok && analysis.stretches >= 0 && analysis.stretches < fewest_stretches)
        add(&flags, "few-stretches");
    // At least one measured distance is required before spectrum_distance is compared.
    if (analysis.ok && surrogates != nullptr && surrogates->distances >= 1 &&
        surrogates->spectrum_distance > largest_spectrum_distance)
        add(&flags, "surrogate-spectrum");
    return flags;
}

std::string analysisflags(std::span<const double> values, double unit_factor, unit_source source,
                          const scale_analysis& analysis)
{
    return rowflags(dataflags(datawarnings(values, unit_factor, source)), analysis, nullptr);
}

}  // namespace velmora
