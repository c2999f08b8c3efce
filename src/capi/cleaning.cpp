// velmora-clean's rules, applied as velmora-clean applies them.

#include <stdexcept>
#include <string>
#include <vector>

#include "capi/call.h"
#include "capi/intervals.h"
#include "capi/options.h"
#include "capi/result.h"
#include "quality/cleaning.h"

using namespace velmora;
using namespace velmora::capi;

// Cleans the intervals by the rules set in the options. It returns the kept intervals plus three
// parallel columns with one entry per removed interval: its row, its value and the name of the
// rule that removed it.
extern "C" velmora_status velmora_clean(const double* intervals, size_t n, const velmora_options* options,
                                        velmora_result** result)
{
    return guardedcall([&] {
        *required(result, "result") = nullptr;
        // A NULL options pointer gives a default-constructed copy here, so cleaningrules always
        // has an object to read.
        const velmora_options chosen = options == nullptr ? velmora_options() : *options;
        const cleaning_rules rules = cleaningrules(chosen);
        const std::span<const double> values = checkedintervals(intervals, n);

        cleaned_series cleaned;
        try {
            cleaned = cleanintervals(values, rules);
        } catch (const std::invalid_argument& refused) {
            throw call_error(VELMORA_BAD_ARGUMENT, refused.what());
        }

        std::vector<double> row, value;
        std::vector<std::string> rule;
        for (const removed_interval& removed : cleaned.removed) {
            row.push_back(static_cast<double>(removed.row));
            value.push_back(removed.value);
            rule.push_back(rulename(removed.rule));
        }
        auto fields = std::make_unique<velmora_result>();
        fields->addnumbers("intervals", std::move(cleaned.intervals));
        fields->addnumbers("row", std::move(row));
        fields->addnumbers("value", std::move(value));
        fields->addtexts("rule", std::move(rule));
        *result = fields.release();
    });
}
