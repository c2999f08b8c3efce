// One surrogate of an interval series.

#include <string>

#include "capi/call.h"
#include "capi/intervals.h"
#include "capi/result.h"
#include "surrogate/surrogate.h"

using namespace velmora;
using namespace velmora::capi;

extern "C" velmora_status velmora_surrogate(const double* intervals, size_t n, const char* kind, uint64_t seed,
                                            uint64_t number, velmora_result** result)
{
    // A null kind keeps iaaft; an unknown kind is refused with VELMORA_BAD_ARGUMENT before any
    // work.
    return guardedcall([&] {
        *required(result, "result") = nullptr;
        surrogate_kind chosen = surrogate_kind::iaaft;
        if (kind != nullptr && !readsurrogatekind(kind, &chosen))
            throw call_error(VELMORA_BAD_ARGUMENT,
                             std::string("kind must be 'iaaft' or 'shuffle', not '") + kind + "'");
        // The input goes through checkedintervals before the surrogate is made.
        made_surrogate made = makesurrogate(checkedintervals(intervals, n), chosen, {seed, 0, number});
        auto fields = std::make_unique<velmora_result>();
        fields->addnumbers("intervals", std::move(made.values));
        fields->addnumber("iterations", made.iterations);
        // Stored as 1.0 or 0.0, since fields hold only numbers or texts.
        fields->addnumber("converged", made.converged ? 1.0 : 0.0);
        *result = fields.release();
    });
}
