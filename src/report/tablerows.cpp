/*
 * Reads a table given with --table back into scan rows grouped by recording, instead of analysing
 * the recordings again. The header must be the one velmora-scan writes under these options, each
 * row's settings field must equal the settings text of these options, and each line must parse as
 * a row. Then every recording of the list must have exactly one row per scale asked for, in the
 * scales' order. The first problem met ends the reading, with its reason in *problem.
 */
#include "report/tablerows.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "scan/settingstext.h"
#include "scan/tablefile.h"

namespace velmora {

namespace {

// A file field as scantablefile escaped it.
std::string unescapefile(std::string_view field)
{
    // A backslash before t, n or r gives tab, line feed or carriage return; before any other
    // character it gives that character, so "\\" gives one backslash; a lone backslash at the end
    // is kept as it is.
    std::string name;
    for (std::size_t i = 0; i < field.size(); i++) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            name += field[i];
            continue;
        }
        const char next = field[++i];
        name += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return name;
}

bool readnumber(std::string_view field, double* value)
{
    // The whole field must be a number: no trailing text, no overflow reported in errno, and no
    // infinity or NaN.
    if (field.empty())
        return false;
    const std::string text(field);
    char* end = nullptr;
    errno = 0;
    *value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(*value);
}

bool readcount(std::string_view field, int* value)
{
    double number = 0.0;
    // An empty count reads as -1, standing for no value, rather than as an error.
    if (field.empty()) {
        *value = -1;
        return true;
    }
    // Only whole numbers from 0 to 2e9 are accepted, so the cast cannot overflow an int.
    if (!readnumber(field, &number) || number < 0 || number != std::floor(number) || number > 2e9)
        return false;
    *value = static_cast<int>(number);
    return true;
}

// One line as a row; false when a field cannot be read.
bool readrow(std::string_view header, std::string_view line, bool surrogates, scan_row* row)
{
    const auto field = [&](const char* name) { return linefield(line, static_cast<std::size_t>(columnindex(header, name))); };
    row->file = unescapefile(field("file"));
    row->with_surrogates = surrogates;
    const std::string_view status = field("status");
    // Any status other than ok or error means the line is not one velmora-scan wrote.
    if (status != "ok" && status != "error")
        return false;
    row->ok = status == "ok";
    row->has_values = row->ok;
    row->flags = std::string(field("flags"));
    row->message = std::string(field("message"));
    if (!readnumber(field("scale_s"), &row->scale_s) || !readcount(field("scale_pts"), &row->scale_pts) ||
        !readcount(field("n_intervals"), &row->n_intervals) || !readcount(field("n_increments"), &row->n_increments))
        return false;
    // sd, lambda and lambda2 are required only of ok rows; error rows keep their defaults and have
    // has_values false.
    if (row->ok && (!readnumber(field("sd"), &row->sd) || !readnumber(field("lambda"), &row->lambda) ||
                    !readnumber(field("lambda2"), &row->lambda2)))
        return false;
    if (surrogates && row->ok) {
        surrogate_baseline& s = row->surrogates;
        if (!readcount(field("surrogates"), &s.analysed) || s.analysed < 0)
            return false;
        // The surrogates' mean and p must be present once at least one surrogate was analysed, and
        // their sd from two on.
        if (s.analysed >= 1 && (!readnumber(field("surr_mean"), &s.mean) || !readnumber(field("surr_p"), &s.p)))
            return false;
        if (s.analysed >= 2 && !readnumber(field("surr_sd"), &s.sd))
            return false;
    }
    return true;
}

}  // namespace

bool readtablerows(const std::string& path, const scan_options& options, const std::vector<std::string>& files,
                   table_rows* rows, std::string* problem)
{
    scan_table_file table;
    if (!readscantable(path, &table, problem))
        return false;
    const bool surrogates = options.surrogates.count > 0;
    // The header must match exactly what velmora-scan writes for whole recordings with these
    // surrogate options, so the columns read below are where readrow looks for them.
    if (table.header != scantableheader(false, surrogates)) {
        *problem = path + " is not a velmora-scan table of whole recordings " +
                   (surrogates ? std::string("with") : std::string("without")) +
                   " surrogates (its header differs): give the table made with the same options";
        return false;
    }
    const std::string settings = scansettingstext(options);
    for (std::size_t i = 0; i < table.rows.size(); i++) {
        const std::string& line = table.rows[i];
        if (line == table.header)
            continue;  // a repeated header, as concatenated tables hold
        const std::string where = path + ", line " + std::to_string(i + 2);
        // Each row's settings text must match these options exactly; rows made with other options
        // would give other lambdas for the same scales.
        if (linefield(line, static_cast<std::size_t>(columnindex(table.header, "settings"))) != settings) {
            *problem = where + " was made with other settings (" +
                       std::string(linefield(line, static_cast<std::size_t>(columnindex(table.header, "settings")))) +
                       ") than these options (" + settings +
                       "): give velmora-report the options the table was made with, or make it again";
            return false;
        }
        scan_row row;
        if (!readrow(table.header, line, surrogates, &row)) {
            *problem = where + " is not a row velmora-scan writes: make the table again";
            return false;
        }
        (*rows)[row.file].push_back(row);
    }
    for (const std::string& file : files) {
        const auto found = rows->find(file);
        // Complete means exactly as many rows as scales and each row's scale equal to the asked
        // scale at the same position; a duplicate row, a missing scale or another order all fail.
        bool complete = found != rows->end() && found->second.size() == options.scales.size();
        for (std::size_t s = 0; complete && s < options.scales.size(); s++)
            complete = found->second[s].scale_s == options.scales[s];
        if (!complete) {
            *problem = path + " does not hold " + file + " at the scales asked for, once each: give the table of " +
                       "these recordings and scales (velmora-scan --merge puts the shares' tables together)";
            return false;
        }
    }
    return true;
}

}  // namespace velmora
