/*
 * Reads one velmora-scan table into a measured_table. The header line is turned into column
 * positions by name; each later line is split on tabs, checked, turned into the chosen measure and
 * summed per file and scale. The measured_table is added to and never cleared, so calling this for
 * several tables merges the same file and scale across them. Malformed text stops with
 * compare_error, while error rows and rows lacking usable surrogate values are only counted.
 */
#include "compare/scantables.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "compare/compare_error.h"

namespace velmora {

namespace {

// Every line gives at least one field: an empty line gives one empty field, and "a\tb\t" gives
// "a", "b" and "".
std::vector<std::string_view> fieldsof(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// Field positions found from the header line; count is the number of header fields, and an
// optional position is empty when its column is absent.
struct columns {
    std::size_t count = 0;
    std::size_t file = 0, scale = 0, lambda = 0, status = 0;
    std::optional<std::size_t> surr_mean, surr_sd, flags, message;
};

// With a repeated column name the first one wins.
std::optional<std::size_t> placeof(const std::vector<std::string_view>& names, std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return i;
    return std::nullopt;
}

// A text field of at most 40 characters, control characters as '?', for messages.
std::string shown(std::string_view text)
{
    std::string out;
    // Bytes below 0x20, such as tabs and carriage returns, become '?' so the message stays on one
    // line.
    for (char c : text.substr(0, 40))
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > 40)
        out += "...";
    return "'" + out + "'";
}

std::optional<double> number(std::string_view text)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading '+' or whitespace but does accept "inf" and "nan", which the
    // caller later rejects as not finite.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole field must be the number, so "1.5x" and the empty field give nothing.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

columns headerof(const std::string& name, std::string_view header)
{
    const std::vector<std::string_view> names = fieldsof(header);
    columns c;
    c.count = names.size();
    const auto file = placeof(names, "file");
    const auto scale = placeof(names, "scale_s");
    const auto lambda = placeof(names, "lambda");
    const auto status = placeof(names, "status");
    if (!file || !scale || !lambda || !status)
        throw compare_error(name +
                            " is not a velmora-scan table: its first line must name the columns file, scale_s, "
                            "lambda and status (give the tables velmora-scan writes)");
    c.file = *file;
    c.scale = *scale;
    c.lambda = *lambda;
    c.status = *status;
    c.surr_mean = placeof(names, "surr_mean");
    c.surr_sd = placeof(names, "surr_sd");
    c.flags = placeof(names, "flags");
    c.message = placeof(names, "message");
    return c;
}

void requiremeasurecolumns(const std::string& name, const columns& c, measure_kind measure)
{
    if (measure == measure_kind::lambda)
        return;
    // lambda needs no surrogate column, excess needs surr_mean, and z needs both surr_mean and
    // surr_sd.
    if (!c.surr_mean || (measure == measure_kind::z && !c.surr_sd))
        throw compare_error(std::string("--measure ") + measurename(measure) + " needs the surrogate columns (" +
                            (measure == measure_kind::z ? "surr_mean and surr_sd" : "surr_mean") + "), which " +
                            name + " lacks: make the table with velmora-scan --surrogates N, or compare lambda");
}

// The place of column i in a row with extra fields: a message holding tabs
// spreads over them, and the columns after it move along.
std::size_t place(std::size_t i, const columns& c, std::size_t extra)
{
    // With six header columns, message at position 3 and a row of eight fields, extra is 2: column
    // 5 is read from field 7, and columns up to 3 stay put.
    return c.message && i > *c.message ? i + extra : i;
}

}  // namespace

void readmeasuredtable(const std::string& name, std::string_view text, measure_kind measure, measured_table* table)
{
    std::size_t start = 0;
    std::string_view header;
    columns c;
    long long line_number = 0;
    long long rows = 0;
    // Lines end at '\n'. A last line without one is still read, and a text ending in '\n' yields
    // no extra empty line because the loop stops at the end.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The first line is the header whatever it holds; headerof rejects it when any of the four
        // needed names is missing.
        if (line_number == 1) {
            header = line;
            c = headerof(name, header);
            requiremeasurecolumns(name, c, measure);
            continue;
        }
        // A line equal to the header once its '\r' is dropped marks a concatenated table and is
        // skipped.
        if (line.empty() || line == header)
            continue;
        const std::string where = name + ", line " + std::to_string(line_number);
        const std::vector<std::string_view> fields = fieldsof(line);
        // Fewer fields than header columns is always an error; more is accepted only when a
        // message column can take the extra tabs.
        if (fields.size() < c.count || (fields.size() > c.count && !c.message))
            throw compare_error(where + ": expected " + std::to_string(c.count) + " tab-separated fields, found " +
                                std::to_string(fields.size()) + "; is the table cut short or edited?");
        const std::size_t extra = fields.size() - c.count;
        const auto field = [&](std::size_t i) { return fields[place(i, c, extra)]; };
        // Error rows count here too, so a table holding only error rows passes the no-rows check.
        ++rows;

        const std::string_view status = field(c.status);
        if (status == "error") {
            ++table->error_rows;
            continue;
        }
        if (status != "ok")
            throw compare_error(where + ": status must be ok or error, read " + shown(status));
        const std::string file(field(c.file));
        if (file.empty())
            throw compare_error(where + ": the file field is empty");
        const auto scale = number(field(c.scale));
        // The negated comparison also rejects NaN, and isfinite rejects infinity.
        if (!scale || !(*scale > 0) || !std::isfinite(*scale))
            throw compare_error(where + ": scale_s must be a positive number, read " + shown(field(c.scale)));
        const auto lambda = number(field(c.lambda));
        if (!lambda)
            throw compare_error(where + ": lambda must be a number on an ok row, read " + shown(field(c.lambda)));

        double value = *lambda;
        if (measure != measure_kind::lambda) {
            const auto mean = number(field(*c.surr_mean));
            // For excess the divisor is set to 1, so the sd check passes without a surr_sd column.
            const auto sd = measure == measure_kind::z ? number(field(*c.surr_sd)) : std::optional<double>(1.0);
            if (!mean || !sd || !(*sd > 0)) {
                ++table->unmeasured_rows;
                continue;
            }
            // With lambda 1.8, surr_mean 1.2 and surr_sd 0.3, excess is 0.6 and z is 2.0.
            value = measure == measure_kind::excess ? *lambda - *mean : (*lambda - *mean) / *sd;
        }
        // An infinite or NaN result is counted as unmeasured rather than summed.
        if (!std::isfinite(value)) {
            ++table->unmeasured_rows;
            continue;
        }

        // files keeps first-appearance order, which the sorted map loses; a file already seen,
        // even in an earlier table, is not added again.
        auto [entry, added] = table->recordings.try_emplace(file);
        if (added)
            table->files.push_back(file);
        // Scales are keyed by exact double value: "1" and "1.0" meet, while values that differ in
        // their last bit stay apart.
        recording_scale& at = entry->second[*scale];
        at.sum += value;
        ++at.rows;
        if (c.flags && !field(*c.flags).empty())
            ++at.flagged;
    }
    // Only an empty text gets here without reading a line.
    if (line_number == 0)
        throw compare_error(name + " is empty: give the tables velmora-scan writes");
    if (rows == 0)
        throw compare_error(name + " holds the header but no rows");
}

}  // namespace velmora
