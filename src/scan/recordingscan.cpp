#include "scan/recordingscan.h"

#include "analysis/recording.h"
#include "resample/resample.h"
#include "scan/densityfiles.h"

namespace velmora {

recording_outcome scanrecording(const std::string& path, const scan_options& options)
{
    recording_outcome outcome;
    const read_values input = readvalues(path);

    std::vector<double> values = input.values;
    const double unit_factor = values.empty() ? 1.0 : unitfactor(values.front());
    const resampled_recording recording(values, unit_factor, options.settings);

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
