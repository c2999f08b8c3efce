/*
 * Builds the settings text written into every table row: the version, then key=value pairs in a
 * fixed order from the reading, analysis, cleaning, window and surrogate options. Each value goes
 * through valuetext so it cannot split a pair or the tab-separated field. The merge checks rely on
 * that when they split the text on spaces and on the first '='. Details that do not apply are left
 * out, so runs with the same options produce identical text.
 */
#include "scan/settingstext.h"

#include <cstdio>

#include "analysis/timetext.h"
#include "fastio/shortest.h"
#include "quality/cleaning.h"
#include "surrogate/surrogate.h"

#ifndef VELMORA_PROJECT_VERSION
#error "VELMORA_PROJECT_VERSION must name the project's version (CMakeLists.txt)"
#endif

namespace velmora {

namespace {

// A value that cannot break the pairs apart, nor the table: the characters
// that separate pairs or fields, quotes (which table readers may take as
// quoting the field) and the escape itself, as %XX.
std::string valuetext(const std::string& value)
{
    std::string text;
    for (const char c : value) {
        // For example, "my file" becomes "my%20file". '%' is escaped as well, so a literal "%20"
        // becomes "%2520" and cannot be mistaken for an escape. A tab becomes "%09".
        if (c == ' ' || c == '=' || c == '%' || c == '"' || c == '\'' || static_cast<unsigned char>(c) < 0x20 ||
            c == 0x7f) {
            // Four bytes hold '%', two hexadecimal digits and the terminator.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

void add(std::string* text, const char* key, const std::string& value)
{
    *text += ' ';
    *text += key;
    *text += '=';
    *text += valuetext(value);
}

const char* unitname(record_unit unit)
{
    // Any unit other than seconds or milliseconds is written as "auto".
    return unit == record_unit::seconds ? "s" : unit == record_unit::milliseconds ? "ms" : "auto";
}

const char* interpolationname(int interp_mode)
{
    // A mode below 1 is step, exactly 1 is linear and anything above is spline.
    return interp_mode < 1 ? "step" : interp_mode == 1 ? "linear" : "spline";
}

// A clock time of day as HH:MM:SS.
std::string timeofday(double seconds_of_day)
{
    recording_clock clock;
    clock.known = true;
    clock.seconds_of_day = seconds_of_day;
    return clocktext(clock, 0.0);
}

void addreading(std::string* text, const read_request& reading)
{
    // A default-constructed read_request is the reference: column, normal and frequency are
    // written only when they differ from it. Format and unit are always written.
    const read_request defaults;
    add(text, "format", formatname(reading.format));
    add(text, "unit", unitname(reading.unit));
    if (reading.column != defaults.column)
        add(text, "column", reading.column);
    if (reading.normal != defaults.normal)
        add(text, "normal", reading.normal);
    if (reading.frequency != defaults.frequency)
        add(text, "frequency", shortest(reading.frequency));
}

void addanalysis(std::string* text, const run_settings& settings)
{
    add(text, "t", shortest(settings.interval_sec));
    add(text, "interp", interpolationname(settings.interp_mode));
    // d is one less than poly_terms, with a floor of 0: poly_terms 3 gives d=2 and poly_terms 0
    // gives d=0.
    add(text, "d", std::to_string(settings.poly_terms < 1 ? 0 : settings.poly_terms - 1));
    add(text, "m", std::to_string(settings.fit_method));
    add(text, "n", std::to_string(settings.bin_count));
    add(text, "q", shortest(settings.moment_order));
}

// velmora-scan cleans with velmora-clean's default rules.
void addcleaning(std::string* text, bool clean)
{
    add(text, "clean", clean ? "on" : "off");
    if (!clean)
        return;
    // Default-constructed rules are the ones the scan applies. Each rule's value is written, or
    // "off" when that rule is disabled.
    const cleaning_rules rules;
    add(text, "offset_factor", rules.remove_offset ? shortest(rules.offset_factor) : "off");
    add(text, "min", rules.apply_range ? shortest(rules.min_seconds) : "off");
    add(text, "max", rules.apply_range ? shortest(rules.max_seconds) : "off");
    add(text, "neighbours", rules.apply_neighbourhood ? std::to_string(rules.neighbours) : "off");
    add(text, "threshold", rules.apply_neighbourhood ? shortest(rules.threshold) : "off");
}

void addwindows(std::string* text, const window_request& windows)
{
    if (windows.window_s > 0.0) {
        add(text, "window", shortest(windows.window_s));
        // Without a step, windows follow each other: a window of 300 s with step 0 is written as
        // step=300.
        add(text, "step", shortest(windows.step_s > 0.0 ? windows.step_s : windows.window_s));
    }
    if (windows.by_period)
        add(text, "period", timeofday(windows.period.from_s) + "-" +
                                timeofday(windows.period.from_s + windows.period.length_s));
    if (windows.windowed())
        add(text, "start_time", windows.clock.known ? timeofday(windows.clock.seconds_of_day) : "record");
}

void addsurrogates(std::string* text, const surrogate_request& surrogates)
{
    add(text, "surrogates", std::to_string(surrogates.count));
    // With no surrogates, kind and seed are left out, so two runs without surrogates never differ
    // on them.
    if (surrogates.count == 0)
        return;
    add(text, "kind", surrogatekindname(surrogates.kind));
    add(text, "seed", std::to_string(surrogates.seed));
}

}  // namespace

std::string scansettingstext(const scan_options& options)
{
    // The version macro is joined to the literal at compile time, and the #error above stops a
    // build that lacks it.
    std::string text = "velmora=" VELMORA_PROJECT_VERSION;
    addreading(&text, options.reading);
    addanalysis(&text, options.settings);
    addcleaning(&text, options.clean);
    addwindows(&text, options.windows);
    addsurrogates(&text, options.surrogates);
    return text;
}

}  // namespace velmora
