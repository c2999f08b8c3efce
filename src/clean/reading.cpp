/*
 * Reads the input recording while reporting on standard error what was read, and builds the
 * tab-separated report of discarded intervals. readinput passes options.input and options.reading
 * to readrecording and prefixes each reader note with the file name. It then prints a kept/dropped
 * count with droppedsummary. droppedtable merges the reader's dropped intervals with the intervals
 * the cleaning rules removed into one list ordered by row, then beat time.
 */
#include "clean/reading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fastio/shortest.h"

namespace velmora {

recording_data readinput(const clean_options& options)
{
    std::fprintf(stderr, "Input file: %s.\n", options.input.c_str());
    recording_data recording = readrecording(options.input, options.reading);
    for (const std::string& note : recording.notes)
        std::fprintf(stderr, "%s: %s\n", options.input.c_str(), note.c_str());
    // The count line is printed for every wfdb read, even when nothing was dropped; other formats
    // print it only when something was dropped.
    if (recording.format == record_format::wfdb || !recording.dropped.empty()) {
        const std::string summary = droppedsummary(recording);
        std::fprintf(stderr, "read: %zu intervals kept, %zu dropped%s%s\n", recording.values.size(),
                     recording.dropped.size(), summary.empty() ? "" : ": ", summary.c_str());
    }
    return recording;
}

std::string droppedtable(const recording_data& recording, const cleaned_series& cleaned)
{
    // An entry holds both kinds of interval: a reader drop keeps its raw text and reason, while a
    // rule removal has empty text and its reason from rulename.
    struct entry {
        interval_origin origin;
        double value;
        std::string text;
        std::string reason;
    };
    std::vector<entry> entries;
    for (const dropped_interval& dropped : recording.dropped)
        entries.push_back({dropped.origin, dropped.value, dropped.text, dropped.reason});
    for (const removed_interval& removed : cleaned.removed) {
        // removed.row counts from 1, so row 1 looks up origins[0].
        const interval_origin& origin = recording.origins[removed.row - 1];
        entries.push_back({origin, removed.value, "", rulename(removed.rule)});
    }
    // stable_sort keeps reader drops ahead of rule removals when row and beat time tie, because
    // they were pushed first.
    std::stable_sort(entries.begin(), entries.end(), [](const entry& a, const entry& b) {
        return a.origin.row != b.origin.row ? a.origin.row < b.origin.row : a.origin.beat_time < b.origin.beat_time;
    });

    std::string text = "row\ttime\tvalue\treason\n";
    for (const entry& e : entries) {
        // A row of 0 or less, or a negative beat time, leaves that cell empty rather than writing
        // a meaningless number.
        if (e.origin.row > 0)
            text += std::to_string(e.origin.row);
        text += '\t';
        if (e.origin.beat_time >= 0.0)
            appendshortest(text, e.origin.beat_time);
        text += '\t';
        // A NaN value stands for a field that gave no number, so its raw text is written instead,
        // with tab and backslash escaped so the four columns hold; for example a tab in the text
        // becomes the two characters backslash and t.
        if (std::isnan(e.value)) {
            for (const char c : e.text)
                text += c == '\t' ? std::string("\\t") : c == '\\' ? std::string("\\\\") : std::string(1, c);
        }
        else
            appendshortest(text, e.value);
        text += '\t';
        text += e.reason;
        text += '\n';
    }
    return text;
}

}  // namespace velmora
