/*
 * Turns a path and a read_request into recording_data by choosing a reader. readrecording first
 * validates the request with requestproblem, then takes either the WFDB annotation path or the
 * text path. The annotation path reads raw bytes and gives them to readwfdbrecord only when
 * looksliketext calls them binary; otherwise they become text for readtext. readtext picks
 * intervals, times or delimited, guessing from the first row under auto. The unit helpers convert
 * values to seconds: unitdivisor for readers while reading, intervalunitfactor and intervalseconds
 * for callers afterwards.
 */
#include "records/recording.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>

#include "fastio/numberreader.h"
#include "fastio/shortest.h"
#include "records/beatlabels.h"
#include "records/formats.h"
#include "records/lines.h"
#include "records/textfile.h"
#include "quality/robust.h"

namespace velmora {

namespace {

constexpr struct {
    record_format format;
    const char* name;
} format_names[] = {
    {record_format::automatic, "auto"},       {record_format::intervals, "intervals"},
    {record_format::times, "times"},          {record_format::delimited, "delimited"},
    {record_format::wfdb, "wfdb"},
};

bool isregularfile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Whether a file with this name is an annotation file: it has an extension
// other than .hea and those of text exports, and NAME.hea stands beside it.
bool hasheaderbeside(const std::string& path)
{
    const std::string header = wfdbheaderpath(path);
    // A path equal to its header is a .hea file itself. A header exactly four characters longer
    // than the path means ".hea" was added to the name rather than replacing an extension. Neither
    // counts as an annotation file.
    if (header == path || header.size() == path.size() + 4)
        return false;
    // header.size() - 4 is the length of NAME, so this takes the file's own extension with its
    // dot. For 100.atr the header 100.hea has size 7, and the extension starting at offset 3 is
    // ".atr". Lowercasing makes .CSV match too.
    std::string extension = path.substr(header.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* text : {".txt", ".csv", ".tsv"})
        if (extension == text)
            return false;
    return isregularfile(header);
}

// A text's first row that is not blank holds a letter and is not a row of
// numbers: it names columns.
bool startswithheaderrow(const std::string& text)
{
    line_walker lines(text);
    std::string_view line;
    while (lines.next(&line)) {
        if (trimmedcell(line).empty())
            continue;
        // A row that is only numbers ends with status end and is data, not a header. Any other row
        // counts as a header only if it holds a letter somewhere, so a row like "1;2" that stops
        // at the semicolon is not one.
        numberreader reader(line.data(), line.size());
        double value = 0.0;
        scan_status status;
        while ((status = reader.next(&value)) == scan_status::number) {
        }
        if (status == scan_status::end)
            return false;
        return std::any_of(line.begin(), line.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    }
    return false;
}

// A text in the format asked for; automatic: delimited when its first row
// names columns, else intervals.
recording_data readtext(const std::string& text, const std::string& path, const read_request& request, record_format format)
{
    // The automatic case is handled before the switch, whose default would otherwise send it to
    // the intervals reader.
    if (format == record_format::automatic) {
        if (!startswithheaderrow(text))
            return readintervallist(text, path);
        recording_data data = readdelimited(text, path, request);
        data.notes.insert(data.notes.begin(), "read as delimited text: its first row names the columns.");
        return data;
    }
    switch (format) {
    case record_format::times:
        return readbeattimes(text, path, request);
    case record_format::delimited:
        return readdelimited(text, path, request);
    // The default serves the intervals format; readrecording sends wfdb requests down its own
    // branch and never here.
    default:
        return readintervallist(text, path);
    }
}

}  // namespace

const char* formatname(record_format format)
{
    for (const auto& entry : format_names)
        if (entry.format == format)
            return entry.name;
    // Gives "?" for a value outside the table, such as an enum cast from an out-of-range integer.
    return "?";
}

bool parseformat(std::string_view text, record_format* format)
{
    for (const auto& entry : format_names) {
        // Matching is exact and case-sensitive: "Auto" or "CSV" names no format.
        if (text == entry.name) {
            *format = entry.format;
            return true;
        }
    }
    return false;
}

std::string requestproblem(const read_request& request)
{
    if (request.normal.empty())
        return "--normal needs at least one beat label, such as N.";
    for (const char label : request.normal)
        if (!isbeatlabel(label))
            return std::string("--normal: '") + label + "' is not a beat label; the beat labels are NLRBAaJSVrFejnE/fQ?.";
    // The negated >= rejects NaN and negatives, and isfinite then rejects infinity. Zero passes
    // and means the frequency comes from the record.
    if (!(request.frequency >= 0.0) || !std::isfinite(request.frequency))
        return "--frequency needs a positive number of samples per second.";
    // Only a nonzero frequency is range-checked: 0.5 fails, 250 passes.
    if (request.frequency != 0.0 && !(request.frequency >= lowest_frequency && request.frequency <= highest_frequency))
        return "--frequency " + shortest(request.frequency) +
               ": a sampling frequency must lie between 1 and 1000000 samples per second (1 Hz to 1 MHz).";
    return "";
}

recording_data readrecording(const std::string& path, const read_request& request)
{
    if (const std::string problem = requestproblem(request); !problem.empty())
        throw record_error(problem);
    // Under auto, a path that is itself a .hea file is routed down the annotation branch, so the
    // error below can say what to name instead.
    const bool header_itself = wfdbheaderpath(path) == path;
    const bool annotations = request.format == record_format::wfdb ||
                             (request.format == record_format::automatic && (hasheaderbeside(path) || header_itself));
    if (!annotations)
        return readtext(readtextfile(path), path, request, request.format);

    // A header named in place of its annotation file says what to name
    // instead, in the automatic guess too (which read it as delimited text).
    if (header_itself)
        throw record_error(path + " is a record's header; name its annotation file (NAME.atr, NAME.qrs, ...).");
    std::string bytes = readbinaryfile(path);
    const std::string header = wfdbheaderpath(path);
    // The bytes decide, not the name: only bytes that fail looksliketext reach the WFDB decoder.
    if (!looksliketext(bytes)) {
        recording_data data = readwfdbrecord(bytes, path, request);
        if (request.format == record_format::automatic)
            data.notes.insert(data.notes.begin(), "read as a WFDB annotation record with the header " + header + ".");
        return data;
    }

    // Text is never decoded as annotations, whatever its name.
    const std::string text = textfrombytes(std::move(bytes), path);
    const bool delimited = startswithheaderrow(text);
    // An explicit --format wfdb on text fails. Its advice depends on whether the first row names
    // columns.
    if (request.format == record_format::wfdb)
        throw record_error(path + " holds text, not a binary WFDB annotation file; read it with --format " +
                           (delimited ? "delimited." : "intervals (or --format times for beat times)."));
    // The format can only be automatic here, since wfdb threw above. readtext therefore guesses
    // afresh, and the note explains why the header beside the file was not used.
    recording_data data = readtext(text, path, request, record_format::automatic);
    data.notes.insert(data.notes.begin(), std::string("holds text, so it is read as ") +
                                              (delimited ? "delimited text" : "intervals") +
                                              ", not as a WFDB annotation file, though the header " + header +
                                              " stands beside it.");
    return data;
}

// path is unused. Only an automatic unit consults the values, and only then is a note added.
double unitdivisor(record_unit unit, const std::vector<double>& values, const std::string& path, recording_data* data)
{
    (void)path;
    if (unit == record_unit::milliseconds)
        return 1000.0;
    if (unit == record_unit::seconds)
        return 1.0;
    // A factor above 1 from seriesunitfactor is taken as milliseconds, the same test
    // intervalunitfactor relies on, so both agree on the same values.
    const bool milliseconds = seriesunitfactor(values) > 1.0;
    data->notes.push_back(milliseconds ? "unit: milliseconds (median interval above 100)."
                                       : "unit: seconds (median interval not above 100).");
    return milliseconds ? 1000.0 : 1.0;
}

double doublespacing(double value)
{
    value = std::fabs(value);
    // For example, doublespacing(1.0) is 2^-52, about 2.2e-16. Taking the absolute value first
    // makes a negative input give the spacing above its magnitude.
    return std::nextafter(value, std::numeric_limits<double>::infinity()) - value;
}

std::size_t lineat(const std::string& text, std::size_t offset)
{
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

double intervalunitfactor(const recording_data& data, record_unit unit)
{
    // Readers that set in_seconds have already converted, so the unit argument is ignored for
    // them.
    if (data.in_seconds)
        return 1.0;
    return unit == record_unit::milliseconds ? 1000.0
           : unit == record_unit::seconds    ? 1.0
                                             : seriesunitfactor(data.values);
}

std::vector<double> intervalseconds(const recording_data& data, record_unit unit)
{
    std::vector<double> seconds = data.values;
    const double divisor = intervalunitfactor(data, unit);
    // A factor of exactly 1 skips the division and returns the copy unchanged.
    if (divisor == 1.0)
        return seconds;
    for (double& value : seconds)
        value /= divisor;
    return seconds;
}

std::string droppedsummary(const recording_data& data)
{
    std::vector<std::pair<std::string, std::size_t>> counts;
    for (const dropped_interval& dropped : data.dropped) {
        // A linear search over a vector keeps the reasons in the order first met, which a std::map
        // would not.
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == dropped.reason; });
        if (found == counts.end())
            counts.emplace_back(dropped.reason, 1);
        else
            found->second++;
    }
    std::string summary;
    for (const auto& [reason, count] : counts)
        summary += (summary.empty() ? "" : ", ") + reason + " " + std::to_string(count);
    return summary;
}

}  // namespace velmora
