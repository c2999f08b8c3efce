// The times format: one beat time per row; the intervals are the differences
// of successive times.
#include <algorithm>
#include <cmath>

#include "fastio/shortest.h"
#include "records/decimal.h"
#include "records/formats.h"
#include "records/lines.h"
#include "records/textfile.h"

namespace velmora {

recording_data readbeattimes(const std::string& text, const std::string& path, const read_request& request)
{
    recording_data data;
    data.format = record_format::times;
    std::vector<double> times;
    std::vector<decimal_number> decimals;  // the times as written; none when one is not a plain decimal
    bool all_decimal = true;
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
        decimal_number written;
        if (all_decimal && decimalof(cell, &written))
            decimals.push_back(written);
        else
            all_decimal = false;
    }
    if (times.size() < 2)
        throw record_error(path + " holds fewer than two beat times, so no interval.");

    // The differences of the times as written, exact; of their doubles only
    // where the digits do not fit.
    std::vector<double> differences(times.size() - 1);
    bool inexact = false;
    for (std::size_t k = 1; k < times.size(); k++) {
        if (!all_decimal || !decimaldifference(decimals[k], decimals[k - 1], &differences[k - 1])) {
            differences[k - 1] = times[k] - times[k - 1];
            inexact = true;
        }
    }
    const double divisor = unitdivisor(request.unit, differences, path, &data);

    // Reading either gives exact intervals or fails. Doubles must hold every
    // beat time to a microsecond, and differences of doubles keep at least
    // three digits.
    double largest = 0.0, smallest = differences.front();
    for (const double time : times)
        largest = std::max(largest, std::fabs(time));
    for (const double difference : differences)
        smallest = std::min(smallest, difference);
    const double spacing = doublespacing(largest);
    const bool coarse = spacing / divisor > finest_beat_time_spacing;
    if (coarse || (inexact && spacing * 1000.0 > smallest)) {
        const char* unit = divisor == 1.0 ? " s" : " ms";
        throw record_error(path + ": beat times as large as " + shortest(largest) + unit + " are held only to " +
                           shortest(spacing) + unit + ", too coarse for exact intervals" +
                           (coarse ? "" : " as short as " + shortest(smallest) + unit) +
                           ". Subtract the first beat time from every time: beat times must stay below 2^33 s "
                           "(8589934592 s), or 2^43 ms.");
    }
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
