// The defaults of the options and the default scales.

#include "analysis/scales.h"
#include "capi/call.h"
#include "capi/result.h"
#include "numeric/run_settings.h"
#include "quality/cleaning.h"

using namespace velmora;
using namespace velmora::capi;

// Reports the defaults by reading freshly constructed run_settings and cleaning_rules, so the
// values shown follow those types' own initialisers. Interpolation and method are given as fixed
// texts instead.
extern "C" velmora_status velmora_defaults(velmora_result** result)
{
    return guardedcall([&] {
        *required(result, "result") = nullptr;
        const run_settings settings;
        const cleaning_rules rules;
        auto fields = std::make_unique<velmora_result>();
        // The scales are those defaultscales() gives, the list scan uses when neither argument nor
        // option names any.
        fields->addnumbers("scales", defaultscales());
        fields->addnumber("scale", settings.scale_sec);
        fields->addnumber("step", settings.interval_sec);
        // Order is poly_terms minus one, the same conversion checkorder uses: three terms report
        // order 2.
        fields->addnumber("order", settings.poly_terms - 1);
        fields->addnumber("bins", settings.bin_count);
        fields->addnumber("moment", settings.moment_order);
        fields->addtexts("interpolation", {"step"});
        fields->addtexts("method", {"normal"});
        fields->addnumber("offset_factor", rules.offset_factor);
        fields->addnumber("min", rules.min_seconds);
        fields->addnumber("max", rules.max_seconds);
        fields->addnumber("neighbours", rules.neighbours);
        fields->addnumber("threshold", rules.threshold);
        *result = fields.release();
    });
}
