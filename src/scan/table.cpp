/*
 * Converts a scan_table's column arrays into scan_row records and writes rows and the header as
 * tab-separated text. scantablerow writes the escaped file name, the window columns if any, scale
 * and counts, values for ok rows only, the surrogate columns if any, then status, flags, message
 * and settings. scantableheader inserts the window and surrogate column groups at the same places,
 * so the two functions must change together.
 */
#include "scan/table.h"

#include "fastio/shortest.h"
#include "results/scantable.h"

namespace velmora {

namespace {

std::string count(int n)
{
    // A negative count is written as an empty field.
    return n < 0 ? std::string() : std::to_string(n);
}

// Tabs and line ends would break the table; in a message they become spaces.
std::string field(std::string text)
{
    // Tab and line-end characters in the message and settings become spaces, unlike the file name,
    // which scantablefile escapes so it can be read back.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

}  // namespace

std::vector<scan_row> scanrows(const std::string& file, const scan_table& table)
{
    std::vector<scan_row> rows;
    for (std::size_t r = 0; r < table.rows(); r++) {
        scan_row row;
        row.file = file;
        row.windowed = table.windowed;
        if (table.windowed) {
            // A window row with negative n_intervals counts as having no window, and its start,
            // end and removed fields are written empty.
            row.has_window = table.n_intervals[r] >= 0;
            row.window_start_s = table.window_start_s[r];
            row.window_end_s = table.window_end_s[r];
            row.clock_start = table.clock_start[r];
            row.removed_s = table.removed_s[r];
        }
        row.scale_s = table.scale_s[r];
        row.scale_pts = static_cast<int>(table.scale_pts[r]);
        row.n_intervals = static_cast<int>(table.n_intervals[r]);
        row.n_increments = static_cast<int>(table.n_increments[r]);
        // Any status other than "ok" makes an error row, and only ok rows have their values
        // written.
        row.ok = table.status[r] == "ok";
        row.has_values = row.ok;
        row.sd = table.sd[r];
        row.lambda = table.lambda[r];
        row.lambda2 = table.lambda2[r];
        row.flags = table.flags[r];
        row.message = table.message[r];
        row.with_surrogates = table.with_surrogates;
        // A negative surrogate count leaves row.surrogates at its defaults.
        if (table.with_surrogates && table.surrogates[r] >= 0) {
            row.surrogates.analysed = static_cast<int>(table.surrogates[r]);
            row.surrogates.mean = table.surr_mean[r];
            row.surrogates.sd = table.surr_sd[r];
            row.surrogates.p = table.surr_p[r];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A file name must still name its file: tabs, line ends and backslashes are
// escaped as \t, \n, \r and \\, everything else is kept.
std::string scantablefile(const std::string& name)
{
    std::string text;
    text.reserve(name.size());
    // The backslash is doubled so that an escaped tab "\t" differs from a name that literally
    // holds a backslash followed by t.
    for (const char c : name) {
        switch (c) {
        case '\t': text += "\\t"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\\': text += "\\\\"; break;
        default: text += c;
        }
    }
    return text;
}

std::string scantablerow(const scan_row& row, const std::string& settings)
{
    std::string line = scantablefile(row.file);
    if (row.windowed) {
        line += '\t' + (row.has_window ? shortest(row.window_start_s) : std::string());
        line += '\t' + (row.has_window ? shortest(row.window_end_s) : std::string());
        line += '\t' + row.clock_start;
        line += '\t' + (row.has_window ? shortest(row.removed_s) : std::string());
    }
    line += '\t' + shortest(row.scale_s);
    line += '\t' + count(row.scale_pts);
    line += '\t' + count(row.n_intervals);
    line += '\t' + count(row.n_increments);
    line += '\t' + (row.has_values ? shortest(row.sd) : std::string());
    line += '\t' + (row.has_values ? shortest(row.lambda) : std::string());
    line += '\t' + (row.has_values ? shortest(row.lambda2) : std::string());
    if (row.with_surrogates) {
        const surrogate_baseline& s = row.surrogates;
        // The mean and p need at least one analysed surrogate and the sd at least two; otherwise
        // those fields stay empty.
        const bool any = s.analysed >= 1;
        line += '\t' + (row.has_values ? std::to_string(s.analysed) : std::string());
        line += '\t' + (row.has_values && any ? shortest(s.mean) : std::string());
        line += '\t' + (row.has_values && s.analysed >= 2 ? shortest(s.sd) : std::string());
        line += '\t' + (row.has_values && any ? shortest(s.p) : std::string());
    }
    // Error rows still carry their flags and message.
    line += row.ok ? "\tok\t" : "\terror\t";
    line += row.flags + '\t';
    line += field(row.message);
    line += '\t' + field(settings);
    line += '\n';
    return line;
}

std::string scantableheader(bool windowed, bool surrogates)
{
    std::string header(scan_table_header);
    if (surrogates)
        header.insert(header.find("\tstatus") + 1, std::string(scan_table_surrogate_columns) + '\t');
    if (windowed)
        header.insert(header.find('\t') + 1, std::string(scan_table_window_columns) + '\t');
    return header;
}

}  // namespace velmora
