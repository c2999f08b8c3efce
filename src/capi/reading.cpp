// Reading a recording from a file, in any of the reader's formats.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "capi/call.h"
#include "capi/options.h"
#include "capi/result.h"
#include "records/recording.h"

using namespace velmora;
using namespace velmora::capi;

namespace {

// NaN marks a row or beat time the reader could not give, so the per-interval arrays keep one
// entry for every interval.
constexpr double unknown = std::numeric_limits<double>::quiet_NaN();

// A row of 0 or below counts as unknown and comes out as NaN; row 3 comes out as 3.0.
double rowof(const interval_origin& origin)
{
    return origin.row > 0 ? static_cast<double>(origin.row) : unknown;
}

// Only a negative beat time means unknown here; a beat at 0.0 s is a real time and is kept.
double timeof(const interval_origin& origin)
{
    return origin.beat_time >= 0.0 ? origin.beat_time : unknown;
}

}  // namespace

extern "C" velmora_status velmora_read(const char* path, const velmora_options* options, velmora_result** result)
{
    // The result pointer is cleared before anything can throw, so a failed call leaves *result
    // null; guardedcall turns what is thrown into the returned status.
    return guardedcall([&] {
        *required(result, "result") = nullptr;
        required(path, "path");
        // Null options read with the defaults; readrequest applies the unit option, "auto" when
        // none was set.
        const read_request request = readrequest(options == nullptr ? velmora_options() : *options);
        recording_data recording;
        try {
            recording = readrecording(path, request);
        } catch (const record_error& problem) {
            throw call_error(VELMORA_READ_FAILED, problem.what());
        }

        // One row and one time per kept interval, in the order of recording.origins.
        std::vector<double> rows, times;
        for (const interval_origin& origin : recording.origins) {
            rows.push_back(rowof(origin));
            times.push_back(timeof(origin));
        }
        // Five parallel arrays with one entry per dropped entry, so index k describes the same
        // dropped interval in each.
        std::vector<double> dropped_rows, dropped_times, dropped_values;
        std::vector<std::string> dropped_texts, dropped_reasons;
        for (const dropped_interval& dropped : recording.dropped) {
            dropped_rows.push_back(rowof(dropped.origin));
            dropped_times.push_back(timeof(dropped.origin));
            dropped_values.push_back(dropped.value);
            dropped_texts.push_back(dropped.text);
            dropped_reasons.push_back(dropped.reason);
        }
        std::vector<std::string> labels;
        // Each label character becomes a one-character text.
        for (const char label : recording.beat_labels)
            labels.emplace_back(1, label);
        // Left empty when the start has no date, otherwise year, month and day as three numbers.
        std::vector<double> start_date;
        if (recording.start.has_date)
            start_date = {static_cast<double>(recording.start.year), static_cast<double>(recording.start.month),
                          static_cast<double>(recording.start.day)};

        auto fields = std::make_unique<velmora_result>();
        fields->addtexts("format", {formatname(recording.format)});
        fields->addnumbers("intervals", intervalseconds(recording, request.unit));
        fields->addnumbers("origin_row", std::move(rows));
        fields->addnumbers("origin_time", std::move(times));
        fields->addnumbers("dropped_row", std::move(dropped_rows));
        fields->addnumbers("dropped_time", std::move(dropped_times));
        fields->addnumbers("dropped_value", std::move(dropped_values));
        fields->addtexts("dropped_text", std::move(dropped_texts));
        fields->addtexts("dropped_reason", std::move(dropped_reasons));
        fields->addnumbers("beat_times", std::move(recording.beat_times));
        fields->addtexts("beat_labels", std::move(labels));
        // A frequency of 0 or below is reported as NaN.
        fields->addnumber("frequency", recording.frequency > 0.0 ? recording.frequency : unknown);
        fields->addnumber("start_seconds", recording.start.known ? recording.start.seconds_of_day : unknown);
        fields->addnumbers("start_date", std::move(start_date));
        // The recording's vectors are moved out; recording is not read after this.
        fields->addtexts("notes", std::move(recording.notes));
        *result = fields.release();
    });
}
