// Setting the options of the calls, each value checked as the Python module
// checks its keywords.

#include "capi/options.h"

#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "analysis/optionranges.h"
#include "analysis/scales.h"
#include "analysis/timetext.h"
#include "capi/call.h"
#include "fastio/shortest.h"
#include "numeric/polledwork.h"
#include "records/beatlabels.h"

using velmora::capi::call_error;

namespace velmora::capi {

namespace {

// Every refused option value becomes VELMORA_BAD_ARGUMENT. Being noreturn lets callers such as
// chosen end without a return.
[[noreturn]] void refuse(const std::string& message)
{
    throw call_error(VELMORA_BAD_ARGUMENT, message);
}

// A number in a message: whole numbers in full (100000, not 1e+05), others
// in the shortest form that reads back to the same double.
std::string shown(double value)
{
    // Whole finite values below 1e15 print with %.0f, which fits the 32-byte buffer: 100000 gives
    // '100000', while 0.25 goes to shortest.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    return shortest(value);
}

// NaN and infinities are refused first, then values below minimum. The default minimum of
// -HUGE_VAL admits any finite number, and unit follows the minimum in the message.
double real(const char* name, double value, double minimum = -HUGE_VAL, const char* unit = "")
{
    if (!std::isfinite(value))
        refuse(std::string(name) + " must be a finite number, not " + shown(value));
    if (value < minimum)
        refuse(std::string(name) + " must be at least " + shown(minimum) + unit + ", not " + shown(value));
    return value;
}

// A number above zero.
double positive(const char* name, double value, const char* unit = "")
{
    // Written as !(value > 0) so that NaN is refused along with zero and negatives.
    if (!std::isfinite(value) || !(value > 0.0))
        refuse(std::string(name) + " must be a finite number above 0" + unit + ", not " + shown(value));
    return value;
}

// Non-integers are refused before the range is checked. low_note is added only to the message
// about the minimum; for example order 2.5 fails as 'must be a whole number'.
int whole(const char* name, double value, int minimum, int maximum, const char* low_note = "")
{
    if (!std::isfinite(value) || value != std::floor(value))
        refuse(std::string(name) + " must be a whole number, not " + shown(value));
    if (value < minimum)
        refuse(std::string(name) + " must be at least " + std::to_string(minimum) + low_note + ", not " +
               shown(value));
    if (value > maximum)
        refuse(std::string(name) + " must be at most " + std::to_string(maximum) + ", not " + shown(value));
    return static_cast<int>(value);
}

bool flag(const char* name, double value)
{
    // Only exactly 0.0 or 1.0 pass; 0.5 or 2 are refused.
    if (value != 0.0 && value != 1.0)
        refuse(std::string(name) + " must be 0 or 1, not " + shown(value));
    return value == 1.0;
}

struct choice {
    const char* name;
    int code;
};

// Returns the code of the matching name; otherwise it lists every name. For unit_choices the
// message reads "'auto', 's' or 'ms'", with ', ' before the middle names and ' or ' before the
// last.
template <std::size_t n>
int chosen(const char* name, const char* value, const choice (&choices)[n])
{
    for (const choice& c : choices)
        if (std::strcmp(value, c.name) == 0)
            return c.code;
    std::string listed;
    for (std::size_t i = 0; i < n; i++)
        listed += std::string(i == 0 ? "" : (i + 1 == n ? " or " : ", ")) + "'" + choices[i].name + "'";
    refuse(std::string(name) + " must be " + listed + ", not '" + value + "'");
}

// A duration in seconds, above zero.
double duration(const char* name, double value)
{
    // Zero, negatives, NaN and infinities are all refused.
    if (!(value > 0.0) || !std::isfinite(value))
        refuse(std::string(name) + " must be a duration above zero, not " + shown(value));
    return value;
}

constexpr choice unit_choices[] = {{"auto", 0}, {"s", 1}, {"ms", 1000}};
constexpr choice interpolation_choices[] = {{"step", 0}, {"linear", 1}, {"spline", 2}};
constexpr choice method_choices[] = {{"normal", 1}, {"svd", 2}};

// A seed as a number: every whole number a double holds exactly. Larger
// seeds are given as text.
constexpr double most_exact_seed = 9007199254740992.0;  // 2^53

// The empty text is refused, then each character is tested with isbeatlabel and the first failing
// one is named.
void checkbeatlabels(const char* value)
{
    const std::string labels = value;
    if (labels.empty())
        refuse("normal needs at least one beat label, such as 'N'");
    for (const char label : labels)
        if (!isbeatlabel(label))
            refuse(std::string("normal: '") + label + "' is not a beat label; the beat labels are NLRBAaJSVrFejnE/fQ?");
}

// The options that are only numbers, and those only texts: a value of the
// other kind is refused as such rather than as an unknown name.
constexpr const char* number_only_options[] = {"scale", "step", "order", "bins", "moment", "offset_factor", "min",
                                               "max", "threshold", "neighbours", "no_offset", "no_range",
                                               "no_neighbourhood", "surrogates", "frequency"};
// window, window_step, start_time, seed and column are in neither list, because setnumber and
// settext both accept them.
constexpr const char* text_only_options[] = {"unit", "interpolation", "method", "scales", "period",
                                             "surrogate_kind", "format", "normal"};

// Linear search over a small fixed list; used only to word the refusal of a value of the wrong
// kind.
template <std::size_t n>
bool named(const std::string& name, const char* const (&names)[n])
{
    for (const char* known : names)
        if (name == known)
            return true;
    return false;
}

// Dispatches on the option name. In each branch the value is checked before it is written, so a
// refused value leaves that field as it was.
void setnumber(velmora_options& options, const std::string& name, double value)
{
    run_settings& settings = options.settings;
    cleaning_rules& rules = options.rules;
    const char* n = name.c_str();
    if (name == "scale")
        setscale(&settings, real(n, value, shortest_scale_sec, " (seconds)"));
    else if (name == "step")
        setinterval(&settings, real(n, value, shortest_interval_sec, " (seconds)"));
    else if (name == "order") {
        setpolyorder(&settings, whole(n, value, 0, most_detrending_order, " (0: no detrending)"));
        // order_set marks that the caller chose an order, which is the only case in which
        // checkorder tests it against the scales.
        options.order_set = true;
    } else if (name == "bins")
        settings.bin_count = whole(n, value, least_bins, most_bins);
    else if (name == "moment") {
        // The value first has to be finite, then momentproblem judges it; its message is prefixed
        // with 'moment '.
        if (const std::string problem = momentproblem(real(n, value)); !problem.empty())
            refuse("moment " + problem);
        settings.moment_order = value;
    }
    // velmora-clean's ranges; that min lies below max is checked by the call,
    // when both are set.
    else if (name == "offset_factor")
        rules.offset_factor = real(n, value, 1.0);
    else if (name == "min")
        rules.min_seconds = real(n, value, 0.0, " (seconds)");
    else if (name == "max")
        rules.max_seconds = positive(n, value, " (seconds)");
    else if (name == "threshold")
        rules.threshold = positive(n, value, " (a fraction of the local median, such as 0.3)");
    else if (name == "neighbours")
        rules.neighbours = whole(n, value, fewest_neighbours, most_neighbours);
    else if (name == "window" || name == "window_step")
        (name == "window" ? options.windows.window_s : options.windows.step_s) = duration(n, value);
    else if (name == "start_time") {
        // Seconds from midnight in [0, 86400); for example 08:30 is 30600. Marking the clock known
        // is what windowrequest requires for period.
        if (!(value >= 0.0 && value < 86400.0))
            refuse("start_time must be a clock time in seconds from midnight, from 0 to below 86400, not " +
                   shown(value));
        options.windows.clock.seconds_of_day = value;
        options.windows.clock.known = true;
    } else if (name == "surrogates")
        options.surrogates.count = whole(n, value, 0, most_surrogates, " (0: none)");
    else if (name == "seed") {
        // Above 2^53 not every whole number is a double, so larger seeds must come as text, which
        // settext accepts up to 2^64 - 1.
        if (!(value >= 0.0 && value <= most_exact_seed) || value != std::floor(value))
            refuse("seed must be a whole number from 0 to 9007199254740992 (larger ones as text), not " +
                   shown(value));
        options.surrogates.seed = static_cast<std::uint64_t>(value);
    } else if (name == "frequency") {
        if (!(value > 0.0) || !std::isfinite(value))
            refuse("frequency must be a positive number of samples per second, not " + shown(value));
        options.reading.frequency = value;
    } else if (name == "column") {
        // A column number is stored as its decimal text, so column 3 ends up the same as the text
        // '3'.
        options.reading.column = std::to_string(whole(n, value, 1, INT_MAX, " (the first column)"));
    } else if (name == "no_offset")
        rules.remove_offset = !flag(n, value);
    else if (name == "no_range")
        rules.apply_range = !flag(n, value);
    else if (name == "no_neighbourhood")
        rules.apply_neighbourhood = !flag(n, value);
    else
        refuse(named(name, text_only_options) ? name + " takes a text, not the number " + shown(value)
                                               : "unknown number option '" + name + "'");
}

// Dispatches on the option name like setnumber; each text is parsed or matched before anything is
// stored.
void settext(velmora_options& options, const std::string& name, const char* value)
{
    const char* n = name.c_str();
    if (name == "unit") {
        // For unit the choice's code is discarded and the text itself is stored, to be mapped
        // later by analysisunitfactor, cleaningrules and readrequest.
        chosen(n, value, unit_choices);
        options.unit = value;
    } else if (name == "interpolation") {
        options.settings.interp_mode = chosen(n, value, interpolation_choices);
    } else if (name == "method") {
        setfitmethod(&options.settings, chosen(n, value, method_choices));
    } else if (name == "scales") {
        std::string problem;
        // The parsed list is thrown away here; only the text is kept, and scalelist parses it
        // again at call time.
        parsescales(value, &problem);
        if (!problem.empty())
            refuse("scales: " + problem);
        options.scales = value;
    } else if (name == "window" || name == "window_step") {
        // Text durations go through parseduration, while numbers go through duration in setnumber;
        // both write the same field.
        double seconds = 0.0;
        std::string problem;
        if (!parseduration(value, &seconds, &problem))
            refuse(name + " " + problem);
        (name == "window" ? options.windows.window_s : options.windows.step_s) = seconds;
    } else if (name == "start_time") {
        double seconds_of_day = 0.0;
        std::string problem;
        if (!parseclocktime(value, &seconds_of_day, &problem))
            refuse("start_time " + problem);
        options.windows.clock.seconds_of_day = seconds_of_day;
        options.windows.clock.known = true;
    } else if (name == "period") {
        // The period is stored and by_period set. Combinations with window and start_time are
        // judged later in windowrequest, so options may be set in any order.
        daily_period period;
        std::string problem;
        if (!parseperiod(value, &period, &problem))
            refuse("period " + problem);
        options.windows.period = period;
        options.windows.by_period = true;
    } else if (name == "surrogate_kind") {
        if (!readsurrogatekind(value, &options.surrogates.kind))
            refuse(std::string("surrogate_kind must be 'iaaft' or 'shuffle', not '") + value + "'");
    } else if (name == "seed") {
        if (!parseseed(value, &options.surrogates.seed))
            refuse(std::string("seed must be a whole number from 0 to 18446744073709551615, not '") + value + "'");
    } else if (name == "format") {
        if (!parseformat(value, &options.reading.format))
            refuse(std::string("format must be 'auto', 'intervals', 'times', 'delimited' or 'wfdb', not '") + value +
                   "'");
    } else if (name == "column") {
        // An empty column text is refused; any other text is kept as given, as a column name or
        // number.
        if (*value == '\0')
            refuse("column must name a column or give its number from 1, not ''");
        options.reading.column = value;
    } else if (name == "normal") {
        checkbeatlabels(value);
        options.reading.normal = value;
    } else {
        refuse(named(name, number_only_options) ? name + " takes a number, not the text '" + value + "'"
                                                 : "unknown text option '" + name + "'");
    }
}

}  // namespace

// 'auto' is refused because these calls do not guess a unit. 'ms' gives 1000 and 's' gives 1.
double analysisunitfactor(const velmora_options& options)
{
    if (options.unit == "auto")
        refuse("unit must be 's' or 'ms' for analyse and scan, not 'auto': they guess no unit");
    return options.unit == "ms" ? 1000.0 : 1.0;
}

// Copies the rules and maps the unit text to unit_choice. rulesproblem then judges the rules as a
// whole, once every option is set.
cleaning_rules cleaningrules(const velmora_options& options)
{
    cleaning_rules rules = options.rules;
    rules.unit = options.unit == "s"    ? unit_choice::seconds
                 : options.unit == "ms" ? unit_choice::milliseconds
                                        : unit_choice::automatic;
    if (const std::string problem = rulesproblem(rules); !problem.empty())
        refuse(problem);
    return rules;
}

// Same unit mapping as cleaningrules, onto record_unit, with no further check.
read_request readrequest(const velmora_options& options)
{
    read_request request = options.reading;
    request.unit = options.unit == "s"    ? record_unit::seconds
                   : options.unit == "ms" ? record_unit::milliseconds
                                          : record_unit::automatic;
    return request;
}

// An order left at its default is never refused; a set order is checked against every scale the
// call will use.
void checkorder(const velmora_options& options, std::span<const double> scales_sec)
{
    if (!options.order_set)
        return;
    const std::string problem = orderproblem(options.settings.poly_terms - 1, scales_sec, options.settings);
    if (!problem.empty())
        refuse("order " + problem);
}

// Returns a reference into options, valid as long as options lives. It refuses window_step without
// window, period with window, and period without start_time.
const window_request& windowrequest(const velmora_options& options)
{
    const window_request& request = options.windows;
    if (request.step_s > 0.0 && request.window_s <= 0.0)
        refuse("window_step needs window");
    if (request.by_period && request.window_s > 0.0)
        refuse("period makes each stretch of the period one window; it cannot be combined with window");
    if (request.by_period && !request.clock.known)
        refuse("period needs the clock time at which the intervals start: give it as start_time ('HH:MM')");
    return request;
}

// With no callback the work runs directly on the calling thread. Otherwise runpolled runs it while
// polling check(context), where a nonzero return means stop. An interruption becomes
// VELMORA_INTERRUPTED; another failure is rethrown so that guardedcall maps it, for example
// bad_alloc to VELMORA_NO_MEMORY.
void runinterruptibly(const velmora_options& options, const std::function<void()>& work)
{
    if (options.check == nullptr) {
        work();
        return;
    }
    const polled_outcome outcome =
        runpolled(work, [&options] { return options.check(options.check_context) != 0; });
    if (outcome.interrupted)
        throw call_error(VELMORA_INTERRUPTED, "interrupted");
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

}  // namespace velmora::capi

using namespace velmora::capi;

// *options is cleared first; if new throws bad_alloc, guardedcall returns VELMORA_NO_MEMORY with
// *options still NULL.
extern "C" velmora_status velmora_options_new(velmora_options** options)
{
    return guardedcall([&] {
        *required(options, "options") = nullptr;
        *options = new velmora_options;
    });
}

extern "C" void velmora_options_free(velmora_options* options)
{
    // Deleting NULL does nothing, so freeing a NULL options pointer is allowed.
    delete options;
}

extern "C" velmora_status velmora_options_set_number(velmora_options* options, const char* name, double value)
{
    // Both the options and name pointers are required before setnumber reads either.
    return guardedcall([&] { setnumber(*required(options, "options"), required(name, "name"), value); });
}

extern "C" velmora_status velmora_options_set_text(velmora_options* options, const char* name, const char* value)
{
    return guardedcall(
        [&] { settext(*required(options, "options"), required(name, "name"), required(value, "value")); });
}

extern "C" velmora_status velmora_options_set_interrupt(velmora_options* options, velmora_interrupt_check check,
                                                        void* context)
{
    return guardedcall([&] {
        required(options, "options");
        options->check = check;
        // The context is dropped when check is NULL, so a later callback never sees a stale
        // context.
        options->check_context = check == nullptr ? nullptr : context;
    });
}
