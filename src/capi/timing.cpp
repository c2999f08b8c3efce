// The beats' times on the recording's clock, for scan's windows.

#include <algorithm>
#include <cmath>
#include <string>

#include "capi/call.h"
#include "capi/options.h"

using namespace velmora;
using namespace velmora::capi;

namespace {

// A null pointer is accepted only for an empty array; with n above 0 required rejects null.
const double* array(const double* values, std::size_t n, const char* name)
{
    return n == 0 ? values : required(values, name);
}

}  // namespace

extern "C" velmora_status velmora_options_set_timing(velmora_options* options, const double* beat_times, size_t n,
                                                     const double* removed_times, const double* removed_seconds,
                                                     size_t nremoved)
{
    // Everything is checked and built in a local series_timing before options->timing is replaced,
    // so a refused call leaves the previous timing as it was.
    return guardedcall([&] {
        required(options, "options");
        array(beat_times, n, "beat_times");
        array(removed_times, nremoved, "removed_times");
        array(removed_seconds, nremoved, "removed_seconds");
        if (n == 0 && nremoved > 0)
            throw call_error(VELMORA_BAD_ARGUMENT, "removed intervals need the beat times of the intervals kept");
        series_timing timing;
        for (std::size_t k = 0; k < n; k++) {
            const double t = beat_times[k];
            // Times must rise strictly: 0.8 then 0.8 is refused at beat time 2, since the message
            // counts from 1.
            if (!std::isfinite(t) || t < 0.0 || (k > 0 && !(t > beat_times[k - 1])))
                throw call_error(VELMORA_BAD_ARGUMENT, "beat_times must be finite, not negative and ascending: beat "
                                                       "time " + std::to_string(k + 1) + " is not");
            timing.beat_times.push_back(t);
        }
        // span_s starts at the last beat time and grows to any later removed beat time; beats
        // ending at 300 s with one removed at 305 s give 305. The removed length is not added.
        if (n > 0)
            timing.span_s = timing.beat_times.back();
        // Removed intervals need not be in order; each is checked on its own.
        for (std::size_t k = 0; k < nremoved; k++) {
            const double at = removed_times[k], seconds = removed_seconds[k];
            if (!std::isfinite(at) || at < 0.0 || !std::isfinite(seconds) || seconds < 0.0)
                throw call_error(VELMORA_BAD_ARGUMENT, "removed interval " + std::to_string(k + 1) +
                                                       " needs a finite beat time and length, neither negative");
            timing.removed.push_back({at, seconds});
            timing.span_s = std::max(timing.span_s, at);
        }
        options->timing = std::move(timing);
    });
}
