/*
 * Turns one recording path into table rows and notes for standard error. It reads and prepares the
 * series, gathers the reader's, cleaning and data-quality notes, settles the clock for windows,
 * runs scanseries over all scales and converts its table into rows. A reader refusal, or a missing
 * clock time for --period, becomes one error row per scale through failallscales, so the caller
 * still gets rows. When the caller passes a scanned_input, the data as read and the prepared
 * series are left in it.
 */
#include "scan/recordingscan.h"

#include "analysis/preparedseries.h"
#include "analysis/scantable.h"
#include "quality/warnings.h"
#include "records/recording.h"
#include "scan/densityfiles.h"

namespace velmora {

namespace {

// The reader's notes for one file, on one line.
std::string readernote(const std::string& path, const recording_data& recording)
{
    std::string note = path + ": read as " + formatname(recording.format);
    for (std::string line : recording.notes) {
        // A trailing full stop is dropped so that notes join cleanly as "path: read as FORMAT;
        // note; note".
        if (!line.empty() && line.back() == '.')
            line.pop_back();
        note += "; " + line;
    }
    if (!recording.dropped.empty())
        note += "; dropped " + std::to_string(recording.dropped.size()) + " (" + droppedsummary(recording) + ")";
    return note;
}

// The recording read, in the unit rule's unit, cleaned when asked; its notes
// go to standard error.
prepared_series preparerecording(const std::string& path, const scan_options& options, recording_outcome* outcome,
                                  recording_data* read)
{
    recording_data own;
    // Reads into the caller's recording_data when one is given; otherwise a local one is used and
    // discarded on return.
    recording_data& input = read != nullptr ? *read : own;
    try {
        input = readrecording(path, options.reading);
    } catch (const record_error& problem) {
        prepared_series failed;
        failed.message = problem.what();
        return failed;
    }
    // Plain interval records read without remarks get no note.
    if (input.format != record_format::intervals || !input.notes.empty())
        outcome->notes.push_back(readernote(path, input));
    prepared_series prepared = prepareseries(input, options.reading.unit, options.clean);
    if (!prepared.cleaning.empty()) {
        std::string note = path + ": cleaned:";
        // The first line follows the colon after a space and later ones follow "; ", as in "p:
        // cleaned: a; b".
        for (const std::string& line : prepared.cleaning)
            note += (note.back() == ':' ? " " : "; ") + line;
        outcome->notes.push_back(note);
    }
    return prepared;
}

// One error row per scale, for a recording that gives no analysis at all.
void failallscales(recording_outcome* outcome, const std::string& path, const scan_options& options,
                   const std::string& message)
{
    for (const double scale : options.scales) {
        scan_row row;
        row.file = path;
        row.windowed = options.windowed();
        row.with_surrogates = options.surrogates.count > 0;
        row.scale_s = scale;
        row.message = message;
        // Each error row is counted so that failed always equals the number of error rows.
        outcome->failed++;
        outcome->rows.push_back(row);
    }
}

}  // namespace

recording_outcome scanrecording(const std::string& path, const scan_options& options,
                                std::atomic<long>* surrogates_done, scanned_input* scanned)
{
    recording_outcome outcome;
    scanned_input own;
    scanned_input& kept = scanned != nullptr ? *scanned : own;
    kept.prepared = preparerecording(path, options, &outcome, scanned != nullptr ? &kept.data : nullptr);
    const prepared_series& input = kept.prepared;
    // A file the reader refused leaves its values empty, so read stays false even when the caller
    // asked for the data.
    kept.read = scanned != nullptr && !kept.data.values.empty();
    if (!input.message.empty()) {
        failallscales(&outcome, path, options, input.message);
        return outcome;
    }
    for (const data_warning& warning : datawarnings(input.values, input.unit_factor, input.source))
        outcome.notes.push_back(path + ": Warning: " + warning.text);

    // --start-time, when given, says when every recording started; else the
    // record's own header may.
    window_request request = options.windows;
    // --start-time takes precedence; otherwise the clock from the record's own header is used, if
    // it gave one.
    if (!request.clock.known)
        request.clock = input.clock;
    // Period windows are placed by time of day, so without a known clock there is nothing to
    // analyse.
    if (request.by_period && !request.clock.known) {
        failallscales(&outcome, path, options,
                      "The recording's clock time is unknown: give it with --start-time HH:MM for --period!");
        return outcome;
    }
    scan_extras extras;
    extras.surrogates_done = surrogates_done;
    if (!options.dis_dir.empty())
        extras.density_file = [&](double scale) { return densityfilename(options.dis_dir, path, scale); };
    const scan_table table = scanseries(input.values, input.unit_factor, input.source, input.timing, request,
                                        options.scales, options.settings, options.surrogates, extras);
    for (scan_row& row : scanrows(path, table)) {
        // A row whose status is not "ok" counts as failed, matching the error rows made by
        // failallscales.
        if (!row.ok)
            outcome.failed++;
        outcome.rows.push_back(std::move(row));
    }
    return outcome;
}

}  // namespace velmora
