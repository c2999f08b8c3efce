#pragma once

#include <functional>
#include <span>
#include <string>

#include "analysis/scantable.h"
#include "analysis/surrogatebaseline.h"
#include "analysis/windows.h"
#include "numeric/run_settings.h"
#include "quality/cleaning.h"
#include "records/recording.h"
#include "velmora/velmora.h"

// The options handle: the analysis settings as velmora's stages read them,
// velmora-clean's rules, and what the other calls take.
struct velmora_options {
    velmora::run_settings settings;
    bool order_set = false;            // order given: checked against the scales
    std::string unit;                  // "", "auto", "s" or "ms" as set
    velmora::cleaning_rules rules;     // unit apart, which comes from unit above
    std::string scales;                // scan's --scales text; empty when not set
    velmora::window_request windows;   // scan's windows in time; none by default
    velmora::surrogate_request surrogates;  // scan's surrogates; none by default
    velmora::read_request reading;     // read's format, column, normal and frequency (its unit from unit above)
    velmora::series_timing timing;     // scan's beat times on the recording's clock; none by default
    velmora_interrupt_check check = nullptr;
    void* check_context = nullptr;
};

namespace velmora::capi {

// The factor that divides the intervals for analyse and scan: 1 for seconds
// (the default), 1000 for milliseconds; refuses "auto".
double analysisunitfactor(const velmora_options& options);

// The cleaning rules with the unit option applied ("auto" by default).
cleaning_rules cleaningrules(const velmora_options& options);

// What read is asked for, with the unit option applied ("auto" by default).
read_request readrequest(const velmora_options& options);

// Refuses a detrending order that leaves no residual at one of these
// scales (seconds).
void checkorder(const velmora_options& options, std::span<const double> scales_sec);

// The windows in time that scan is asked for, checked as a whole (a step
// without a window, a period without a clock time, ...).
const window_request& windowrequest(const velmora_options& options);

// Runs work, the computation of a long call. With an interrupt check, the
// work runs on a thread of its own while the calling thread runs the check
// about ten times a second; when the check asks to stop, the work stops at
// its next chunk boundary and the call ends with VELMORA_INTERRUPTED.
void runinterruptibly(const velmora_options& options, const std::function<void()>& work);

}  // namespace velmora::capi
