// The wfdb format: an annotation file NAME.EXT and its header NAME.hea; the
// intervals are those between successive beats whose labels are both normal.
#include "fastio/shortest.h"
#include "records/beatlabels.h"
#include "records/formats.h"
#include "records/textfile.h"
#include "records/wfdbannotations.h"
#include "records/wfdbheader.h"

namespace velmora {

namespace {

// A frequency the record gives (header or note) that lies outside what any
// recorder samples at: refused, for its intervals would be nonsense.
void checkfrequency(double frequency, const std::string& where, const std::string& path)
{
    // Both bounds are inclusive; NaN fails both comparisons, so it is refused as well.
    if (frequency >= lowest_frequency && frequency <= highest_frequency)
        return;
    throw record_error(where + " gives the sampling frequency " + shortest(frequency) +
                       " Hz, outside 1 Hz to 1 MHz; correct it, or give the frequency of " + path +
                       " with --frequency F.");
}

}  // namespace

// Replaces the extension of the last path component with .hea, or appends .hea when it has none. A
// dot inside a directory name is not taken as an extension: "data/100.atr" gives "data/100.hea",
// and "v1.2/100" gives "v1.2/100.hea".
std::string wfdbheaderpath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? path : path.substr(0, dot);
    return stem + ".hea";
}

recording_data readwfdbrecord(const std::string& bytes, const std::string& path, const read_request& request)
{
    recording_data data;
    data.format = record_format::wfdb;
    const std::string header_path = wfdbheaderpath(path);

    wfdb_header header;
    std::string frequency_from = "the header";
    // --frequency takes precedence over everything else. frequency_from records the source and is
    // matched by its exact text further down.
    if (request.frequency > 0.0) {
        header.frequency = request.frequency;
        frequency_from = "--frequency";
    }
    bool have_header = true;
    std::string header_text;
    // A header that cannot be read is fatal only without --frequency; with it, reading goes on
    // with no start clock.
    try {
        header_text = readtextfile(header_path);
    } catch (const record_error& problem) {
        if (request.frequency <= 0.0)
            throw record_error(std::string(problem.what()) + " " + path +
                               " needs its header beside it, or give the sampling frequency with --frequency F.");
        have_header = false;
    }
    if (have_header) {
        // The header is parsed even when --frequency is given, to get its start clock, so a
        // malformed header still throws in that case.
        const wfdb_header read = parsewfdbheader(header_text, header_path);
        data.start = read.start;
        if (request.frequency <= 0.0) {
            header.frequency = read.frequency;
            if (!read.frequency_given)
                frequency_from = "the default (the header gives none)";
        }
    }

    const wfdb_annotations annotations = parsewfdbannotations(bytes, path);
    double frequency = header.frequency;
    // The time resolution note overrides the header and the default of 250, but never --frequency.
    if (annotations.time_resolution > 0.0 && request.frequency <= 0.0) {
        frequency = annotations.time_resolution;
        frequency_from = "the time resolution note";
    }
    // Only frequencies from the header or the note are range-checked here; --frequency and the
    // default pass through without this check.
    if (frequency_from == "the header")
        checkfrequency(frequency, "The header " + header_path, path);
    else if (frequency_from == "the time resolution note")
        checkfrequency(frequency, "The time resolution note of " + path, path);
    data.frequency = frequency;
    data.notes.push_back("sampling frequency " + shortest(frequency) + " Hz, from " + frequency_from + ".");

    // Every beat, then the intervals between successive beats.
    std::vector<std::int64_t> samples;
    // The reservations use the annotation count, which is an upper bound, because non-beat codes
    // are skipped. values and origins get at most one entry fewer than the beats.
    samples.reserve(annotations.list.size());
    data.beat_labels.reserve(annotations.list.size());
    data.beat_times.reserve(annotations.list.size());
    data.values.reserve(annotations.list.size());
    data.origins.reserve(annotations.list.size());
    for (const wfdb_annotation& annotation : annotations.list) {
        if (!isbeat(annotation.code))
            continue;
        samples.push_back(annotation.sample);
        data.beat_labels.push_back(beatlabel(annotation.code));
        // Times are seconds from sample 0. For example, sample 90000 at 360 Hz is 250 s.
        data.beat_times.push_back(static_cast<double>(annotation.sample) / frequency);
    }
    if (samples.size() < 2)
        throw record_error("The annotation file " + path + " holds " + std::to_string(samples.size()) +
                           " beat" + (samples.size() == 1 ? "" : "s") + ", fewer than the two an interval needs.");
    // Only the last beat is tested: the list's times never decrease, so its time is the largest.
    if (doublespacing(data.beat_times.back()) > finest_beat_time_spacing)
        throw record_error("The annotation file " + path + ": its last beat lies " + shortest(data.beat_times.back()) +
                           " s after the start, beyond 2^33 s, where beat times are no longer held to a microsecond; "
                           "the file is damaged, or its sampling frequency is far too low (see --frequency).");

    // A label counts as normal when it is one of the characters of request.normal.
    auto normal = [&request](char label) { return request.normal.find(label) != std::string::npos; };
    for (std::size_t k = 1; k < samples.size(); k++) {
        // The difference is taken on integer samples before dividing. For example, samples 1000
        // and 1288 at 360 Hz give 0.8 s.
        const double interval = static_cast<double>(samples[k] - samples[k - 1]) / frequency;
        const char before = data.beat_labels[k - 1], after = data.beat_labels[k];
        if (normal(before) && normal(after)) {
            data.values.push_back(interval);
            // A kept interval takes the time of its later beat as its origin.
            data.origins.push_back({0, data.beat_times[k]});
        } else {
            dropped_interval dropped;
            dropped.origin.beat_time = data.beat_times[k];
            dropped.value = interval;
            // The reason is the label that is not normal: the later beat's when it is abnormal,
            // otherwise the earlier one's. When both are abnormal, the later label is used.
            dropped.reason = std::string(1, normal(after) ? before : after);
            data.dropped.push_back(std::move(dropped));
        }
    }
    // Beats can exist while every interval between them was dropped; that case throws here too.
    if (data.values.empty())
        throw record_error("The annotation file " + path + " holds no interval between two beats labelled " +
                           request.normal + "; widen --normal.");
    return data;
}

}  // namespace velmora
