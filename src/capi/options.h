#pragma once

#include <string>

#include "analysis/windows.h"
#include "numeric/run_settings.h"
#include "quality/cleaning.h"
#include "velmora/velmora.h"

// The options handle: the analysis settings as velmora's stages read them,
// velmora-clean's rules, and what the other calls take.
struct velmora_options {
    velmora::run_settings settings;
    std::string unit;                  // "", "auto", "s" or "ms" as set
    velmora::cleaning_rules rules;     // unit apart, which comes from unit above
    std::string scales;                // scan's --scales text; empty when not set
    velmora::window_request windows;   // scan's windows in time; none by default
    std::string format = "auto";       // read's format
    velmora_interrupt_check check = nullptr;
    void* check_context = nullptr;
};

namespace velmora::capi {

// The factor that divides the intervals for analyse and scan: 1 for seconds
// (the default), 1000 for milliseconds; refuses "auto".
double analysisunitfactor(const velmora_options& options);

// The cleaning rules with the unit option applied ("auto" by default).
cleaning_rules cleaningrules(const velmora_options& options);

// The windows in time that scan is asked for, checked as a whole (a step
// without a window, a period without a clock time, ...).
const window_request& windowrequest(const velmora_options& options);

// Runs the interrupt check, if any; stops the call with VELMORA_INTERRUPTED
// when it asks to.
void checkinterrupt(const velmora_options& options);

}  // namespace velmora::capi
