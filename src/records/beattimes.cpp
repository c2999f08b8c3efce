// The times format: one beat time per row; the intervals are the differences
// of successive times.
#include "records/formats.h"
#include "records/lines.h"
#include "records/textfile.h"

namespace velmora {

recording_data readbeattimes(const std::string& text, const std::string& path, const read_request& request)
{
    recording_data data;
    data.format = record_format::times;
    std::vector<double> times;
    std::vector<std::size_t> rows;
    line_walker lines(text);
    std::string_view line;
    bool header_seen = false;
    while (lines.next(&line)) {
        const std::string_view cell = trimmedcell(line);
        if (cell.empty())
            continue;
        double time = 0.0;
        if (!cellnumber(cell, false, &time)) {
            if (times.empty() && !header_seen) {
                header_seen = true;  // a header row, once, before the first time
                data.notes.push_back("row " + std::to_string(lines.number()) + " taken as a header: " +
                                     quotedtoken(std::string(cell)) + ".");
                continue;
            }
            throw record_error(path + " row " + std::to_string(lines.number()) + ": " +
                               quotedtoken(std::string(cell)) + " is not a beat time.");
        }
        if (!times.empty() && !(time > times.back()))
            throw record_error(path + " row " + std::to_string(lines.number()) +
                               ": a beat time not after the one before it; beat times must increase.");
        times.push_back(time);
        rows.push_back(lines.number());
    }
    if (times.size() < 2)
        throw record_error(path + " holds fewer than two beat times, so no interval.");

    std::vector<double> differences(times.size() - 1);
    for (std::size_t k = 1; k < times.size(); k++)
        differences[k - 1] = times[k] - times[k - 1];
    const double divisor = unitdivisor(request.unit, differences, path, &data);
    data.values.resize(differences.size());
    data.origins.resize(differences.size());
    for (std::size_t k = 0; k < differences.size(); k++) {
        data.values[k] = differences[k] / divisor;
        data.origins[k].row = rows[k + 1];
        data.origins[k].beat_time = times[k + 1] / divisor;
    }
    return data;
}

}  // namespace velmora
