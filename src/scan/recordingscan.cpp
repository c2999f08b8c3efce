#include "scan/recordingscan.h"

#include <stdexcept>

#include "analysis/recording.h"
#include "quality/cleaning.h"
#include "quality/cleaningreport.h"
#include "quality/warnings.h"
#include "resample/resample.h"
#include "scan/densityfiles.h"

namespace velmora {

namespace {

// The intervals to analyse and the unit they are in: as read, in the unit
// velmora's rule gives; or cleaned by velmora-clean's default rules, in
// seconds. Cleaning adds one note of what it removed; failing, it leaves a
// message for every row.
struct prepared_values {
    std::vector<double> values;
    double unit_factor = 1.0;
    std::string message;
};

prepared_values preparevalues(const std::string& path, const scan_options& options, recording_outcome* outcome)
{
    read_values input = readvalues(path);
    prepared_values prepared;
    if (!input.message.empty()) {
        prepared.message = input.message;
        return prepared;
    }
    if (!options.clean) {
        prepared.unit_factor = unitfactor(input.values.front());
        prepared.values = std::move(input.values);
        return prepared;
    }

    const cleaning_rules rules;
    cleaned_series cleaned;
    try {
        cleaned = cleanintervals(input.values, rules);
    } catch (const std::invalid_argument& problem) {
        prepared.message = problem.what();
        return prepared;
    }
    std::string note = path + ": cleaned:";
    for (const std::string& line : cleaningreport(cleaned, rules))
        note += (note.back() == ':' ? " " : "; ") + line;
    outcome->notes.push_back(note);
    if (cleaned.intervals.empty())
        prepared.message = "Cleaning removed every interval!";
    prepared.values = std::move(cleaned.intervals);
    return prepared;
}

}  // namespace

recording_outcome scanrecording(const std::string& path, const scan_options& options)
{
    recording_outcome outcome;
    const prepared_values input = preparevalues(path, options, &outcome);
    if (input.message.empty())
        for (const std::string& warning : intervalwarnings(input.values, input.unit_factor))
            outcome.notes.push_back(path + ": Warning: " + warning);
    resampled_recording recording(input.values, input.unit_factor, options.settings);
    recording.sharewindowsums(options.scales, options.settings);

    for (const double scale : options.scales) {
        scan_row row;
        row.file = path;
        row.scale_s = scale;
        if (!input.message.empty()) {
            row.message = input.message;
        } else {
            row.n_intervals = recording.nintervals();
            const std::string dis_name = options.dis_dir.empty() ? "" : densityfilename(options.dis_dir, path, scale);
            const scale_analysis result = analysescale(recording, scale, options.settings, false, dis_name);
            row.scale_pts = result.scale_pts;
            row.n_increments = result.nincr;
            row.ok = result.ok;
            row.has_values = result.ok;
            row.sd = result.sd;
            row.lambda = result.lambda;
            row.message = result.message;
        }
        if (!row.ok)
            outcome.failed++;
        outcome.rows.push_back(row);
    }
    return outcome;
}

}  // namespace velmora
