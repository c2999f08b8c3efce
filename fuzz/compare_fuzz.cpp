// Fuzz target: velmora-compare's reading of a table and its statistics on
// any bytes either refuse the table with a message or give rows whose
// probabilities and effects lie where they must (or are NaN with a note).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "compare/compare_error.h"
#include "compare/comparison.h"
#include "compare/scantables.h"

namespace {

void checkunit(const std::optional<double>& value, double low, double high)
{
    if (value && !std::isnan(*value) && !(*value >= low && *value <= high))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const compare_settings settings = [] {
        compare_settings s;
        for (const char* name : {"a", "b", "c"})
            s.groups.push_back({name, std::string("^") + name, std::regex(std::string("^") + name)});
        return s;
    }();
    try {
        measured_table table;
        readmeasuredtable("fuzz.tsv", text, measure_kind::lambda, &table);
        for (const comparison_result& result : {comparegroups(table, settings), comparepairs(table, table, settings)})
            for (const comparison_row& row : result.rows) {
                checkunit(row.p, 0, 1);
                checkunit(row.p_adjusted, 0, 1);
                checkunit(row.auc, 0, 1);
                checkunit(row.auc_low, 0, 1);
                checkunit(row.delta, -1, 1);
                if (row.p && std::isnan(*row.p) && row.note.empty())
                    std::abort();
                if (row.shift && row.shift_low && !std::isnan(*row.shift_low) &&
                    !(*row.shift_low <= *row.shift_high))
                    std::abort();
            }
    } catch (const compare_error&) {
    }
    return 0;
}
