/*
 * Formats velmora-clean's results as text and writes them. The intervals and the removed-row table
 * are built as strings with numbers in shortest round-trip form, and the per-rule report goes to
 * standard error. writeresult hands any text to writeoutput and turns its output_error into a
 * message and false.
 */
#include "clean/output.h"

#include <cstdio>

#include "fastio/safeoutput.h"
#include "fastio/shortest.h"
#include "quality/cleaningreport.h"

namespace velmora {

std::string intervalstext(const std::vector<double>& intervals)
{
    std::string text;
    // About ten characters per line; this only sets capacity, and the text grows past it as
    // needed.
    text.reserve(intervals.size() * 10);
    for (const double interval : intervals) {
        appendshortest(text, interval);
        text += '\n';
    }
    return text;
}

std::string removedtable(const std::vector<removed_interval>& removed)
{
    std::string text = "row\tvalue\trule\n";
    for (const removed_interval& r : removed) {
        text += std::to_string(r.row);
        text += '\t';
        appendshortest(text, r.value);
        text += '\t';
        text += rulename(r.rule);
        text += '\n';
    }
    return text;
}

void printcleaningreport(const cleaned_series& cleaned, const cleaning_rules& rules)
{
    for (const std::string& line : cleaningreport(cleaned, rules))
        std::fprintf(stderr, "%s\n", line.c_str());
}

bool writeresult(const std::string& path, const std::string& text)
{
    try {
        // An empty path means standard output, written as "-".
        writeoutput(path.empty() ? "-" : path, text);
        return true;
    } catch (const output_error& error) {
        std::fprintf(stderr, "velmora-clean: %s.%s\n", error.what(),
                     path.empty() || path == "-" ? "" : " Nothing was changed there.");
        return false;
    }
}

}  // namespace velmora
