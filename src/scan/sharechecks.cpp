/*
 * Checks share tables before a merge. madealike compares every row's settings field with the first
 * row found in any table and refuses tables that lack the column. eachgivenonce compares whole row
 * lists pair by pair. Both complain on standard error about each refused table and keep checking
 * the rest, so one run lists every problem, then return false if any was refused. settingpairs and
 * settingsdifference turn two unequal settings texts into a readable list of the keys that differ.
 */
#include "scan/sharechecks.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velmora {

namespace {

void complain(const std::string& problem)
{
    std::fprintf(stderr, "velmora-scan: %s\n", problem.c_str());
}

// The key=value pairs of a settings text, in their order.
std::vector<std::pair<std::string, std::string>> settingpairs(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // Splits on single spaces, then on the first '=': "velmora=0.1.0 d=2" gives (velmora, 0.1.0)
    // and (d, 2). A pair with no '=' gets an empty value.
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view pair = text.substr(0, space);
        const std::size_t equals = pair.find('=');
        pairs.emplace_back(pair.substr(0, equals), equals == std::string_view::npos ? "" : pair.substr(equals + 1));
        // The last pair has no space after it, so the rest is removed whole and the loop ends.
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    return pairs;
}

// Where two settings texts differ, as "d=1 where OTHER has d=2".
std::string settingsdifference(std::string_view mine, std::string_view theirs, const std::string& other)
{
    const auto my_pairs = settingpairs(mine);
    const auto their_pairs = settingpairs(theirs);
    const auto valueof = [](const auto& pairs, const std::string& key) -> std::optional<std::string> {
        for (const auto& [k, v] : pairs)
            if (k == key)
                return v;
        return std::nullopt;
    };
    std::vector<std::string> keys;
    // Keys are gathered in the order of this row's text, followed by any found only in the
    // reference, so the message follows the settings order.
    for (const auto* pairs : {&my_pairs, &their_pairs})
        for (const auto& [key, value] : *pairs)
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
    std::string told;
    for (const std::string& key : keys) {
        const std::optional<std::string> a = valueof(my_pairs, key);
        const std::optional<std::string> b = valueof(their_pairs, key);
        // For example, d=1 here and d=2 in "b.tsv" gives "d=1 where b.tsv has d=2". A key on one
        // side only is shown as "no d".
        if (a == b)
            continue;
        told += (told.empty() ? "" : ", ") + (a ? key + "=" + *a : "no " + key) + " where " + other + " has " +
                (b ? key + "=" + *b : "no " + key);
    }
    return told;
}

}  // namespace

bool madealike(const std::vector<const scan_table_file*>& tables)
{
    bool fine = true;
    const scan_table_file* reference = nullptr;  // the first table with a row
    // This is a view into the reference table's row, so it is valid only while the caller keeps
    // the tables alive.
    std::string_view reference_settings;
    for (const scan_table_file* table : tables) {
        // A negative index means the header has no settings column.
        const int column = columnindex(table->header, "settings");
        if (column < 0) {
            complain(table->path + " has no settings column, so whether its share was made with the same settings "
                                   "as the others cannot be checked (it comes from an older velmora-scan): run its "
                                   "share again with this velmora-scan");
            fine = false;
            continue;
        }
        for (std::size_t i = 0; i < table->rows.size(); i++) {
            const std::string_view settings = linefield(table->rows[i], static_cast<std::size_t>(column));
            // The reference is the first row of the first table that has rows, so tables without
            // rows pass unchecked.
            if (reference == nullptr) {
                reference = table;
                reference_settings = settings;
            } else if (settings != reference_settings) {
                const std::string other = reference == table ? "line 2" : reference->path;
                complain(table->path + (i == 0 ? "" : " line " + std::to_string(i + 2)) +
                         " was made with other settings than " + other + " (" +
                         settingsdifference(settings, reference_settings, other) +
                         "): merge the tables of the shares of one run, made with the same options");
                fine = false;
                // Only the first mismatching row of each table is reported.
                break;
            }
        }
    }
    return fine;
}

bool eachgivenonce(const std::vector<const scan_table_file*>& tables)
{
    bool fine = true;
    for (std::size_t j = 1; j < tables.size(); j++) {
        for (std::size_t i = 0; i < j; i++) {
            // Tables without rows are skipped, because any two of them would otherwise count as
            // equal. Otherwise the rows must match line for line.
            if (tables[j]->rows.empty() || tables[j]->rows != tables[i]->rows)
                continue;
            const std::string& first = tables[i]->path;
            const std::string& again = tables[j]->path;
            // The same path means a name was given twice; different paths with equal rows mean a
            // copy.
            complain((again == first ? again + " is given twice"
                                     : again + " holds the same rows as " + first + ": one share's table given twice") +
                     "; name each share's table once (shares that rightly hold the same rows, of a list that "
                     "names the same recordings in two shares, merge with --files-from LIST)");
            fine = false;
            // Each later table is reported once, against the first earlier table that equals it.
            break;
        }
    }
    return fine;
}

}  // namespace velmora
