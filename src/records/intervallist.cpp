// The intervals format: white-space separated numbers, read exactly as
// velmora reads them, up to the first token that is not a number.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "fastio/numberreader.h"
#include "records/formats.h"
#include "records/textfile.h"

namespace velmora {

namespace {

// Casting to unsigned char first keeps std::isspace defined for bytes above 0x7f, which are
// negative as plain char.
bool isspacebyte(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// What to say about the token where reading stopped.
std::string stophint(const std::string& text, std::size_t at, const std::string& token)
{
    // The decimal-comma hint needs a digit just before the stop and a token of a comma then a
    // digit. If reading stops at offset 1 of "0,812", the byte before is '0' and the token is
    // ",812", so the hint is given.
    const bool after_digit = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1])) != 0;
    if (after_digit && token.size() >= 2 && token[0] == ',' && std::isdigit(static_cast<unsigned char>(token[1])) != 0)
        return " A decimal comma? Read the file with --format delimited, under a first row that names the column.";
    for (const char c : token)
        if (std::isalpha(static_cast<unsigned char>(c)) != 0)
            return " A header row or a delimited export? Read it with --format delimited.";
    return "";
}

}  // namespace

recording_data readintervallist(const std::string& text, const std::string& path)
{
    recording_data data;
    data.format = record_format::intervals;
    data.in_seconds = false;
    numberreader reader(text.data(), text.size());
    double value = 0.0;
    // Reads until the first status other than number. Whether anything was left unread is decided
    // below from consumed(), not from that status.
    while (reader.next(&value) == scan_status::number)
        data.values.push_back(value);

    // Where reading stopped, when something other than white space is left.
    std::size_t at = static_cast<std::size_t>(reader.consumed());
    // Skips white space after the last number, so trailing blanks or a final newline are not taken
    // as a stopping token.
    while (at < text.size() && isspacebyte(text[at]))
        at++;
    if (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && !isspacebyte(text[end]))
            end++;
        const std::string token = text.substr(at, end - at);
        const std::string where = path + " row " + std::to_string(lineat(text, at)) + " at " + quotedtoken(token);
        for (const char c : token) {
            const auto byte = static_cast<unsigned char>(c);
            // A control byte in the stopping token means binary data, which is refused outright
            // rather than reported as a partial read.
            if (byte < 0x20 || byte == 0x7f)
                throw record_error(path + " is not a text file (a control byte at row " +
                                   std::to_string(lineat(text, at)) + ").");
        }
        // With no value before the stop the read fails. With some values, they are kept and the
        // stop only goes into the notes.
        if (data.values.empty())
            throw record_error("No data was read! Reading stopped at " + where + "." + stophint(text, at, token));
        data.notes.push_back("reading stopped at " + where + "; the " + std::to_string(data.values.size()) +
                             " values before it are used." + stophint(text, at, token));
    }
    if (data.values.empty())
        throw record_error("No data was read!");
    // velmora's own check, with its words.
    for (std::size_t k = 0; k < data.values.size(); k++) {
        // The negated >= also rejects NaN, since every comparison with NaN is false. Zero is
        // accepted.
        if (!(data.values[k] >= 0.0) || !std::isfinite(data.values[k])) {
            char message[96];
            std::snprintf(message, sizeof message, "Bad interval %g at row %zu!", data.values[k], k + 1);
            throw record_error(message);
        }
    }
    // Each origin row is the value's place from 1, not its line, since several values may share a
    // line.
    data.origins.resize(data.values.size());
    for (std::size_t k = 0; k < data.origins.size(); k++)
        data.origins[k].row = k + 1;
    return data;
}

}  // namespace velmora
