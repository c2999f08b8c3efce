/*
 * Binds the scale scan for Python: keyword arguments are taken out of options one group at a time,
 * and what is left must be the analysis options. scan removes times and removed, then the window
 * keywords, then the surrogate keywords, so analysisoptions sees only its own. Scales, intervals
 * and beat times are checked before scanseries runs inside runinterruptibly. The resulting
 * scan_table is copied column by column into numpy arrays and lists of str, with the window and
 * surrogate columns added only when the table says it has them.
 */
#include "python/scan.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/scales.h"
#include "analysis/scantable.h"
#include "analysis/timetext.h"
#include "analysis/windows.h"
#include "python/interruptible.h"
#include "python/intervals.h"
#include "python/options.h"
#include "python/surrogate.h"

namespace velmora::python {

namespace {

// Takes either a text, parsed by parsescales, or any array-like of numbers; both paths leave a
// problem text, so one error form covers them.
std::vector<double> scalelist(py::handle scales)
{
    std::vector<double> list;
    std::string problem;
    if (py::isinstance<py::str>(scales)) {
        list = parsescales(scales.cast<std::string>(), &problem);
    } else {
        const py::array array = numberarray(scales, "scales");
        // Only more than one dimension is refused; a single number passes with ndim 0 and gives
        // one scale.
        if (array.ndim() > 1)
            throw py::value_error("scales must be one-dimensional, not of shape " +
                                  std::string(py::str(py::getattr(array, "shape"))));
        // forcecast converts any numeric dtype to float64; ensure returns null with a Python error
        // set when it cannot, which error_already_set rethrows.
        const auto seconds = py::array_t<double, py::array::forcecast>::ensure(array);
        if (!seconds)
            throw py::error_already_set();
        for (py::ssize_t i = 0; i < seconds.size(); i++)
            list.push_back(seconds.data()[i]);
        problem = scalesproblem(list);
    }
    if (!problem.empty())
        throw py::value_error("scales: " + problem);
    return list;
}

// A column of the table; the columns are short (one value per scale).
template <typename T>
py::array_t<T> column(const std::vector<T>& values)
{
    // A new numpy array is allocated and filled by copy, so the result holds no reference into the
    // table.
    py::array_t<T> array(static_cast<py::ssize_t>(values.size()));
    std::copy(values.begin(), values.end(), array.mutable_data());
    return array;
}

// A duration keyword: None, seconds as a number, or a text such as "1h".
double durationvalue(py::handle value, const char* name)
{
    // 0 stands for not given; windowrequest reads a window of 0 or less as no window.
    if (value.is_none())
        return 0.0;
    double seconds = 0.0;
    std::string problem;
    if (py::isinstance<py::str>(value)) {
        if (!parseduration(value.cast<std::string>(), &seconds, &problem))
            throw py::value_error(std::string(name) + " " + problem);
        return seconds;
    }
    // bool is refused first because it is an int subclass; window=True would otherwise mean one
    // second.
    if (py::isinstance<py::bool_>(value) || !(py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value)))
        throw py::type_error(std::string(name) + " must be None, seconds or a text such as '1h', not " +
                             std::string(py::str(py::type::of(value).attr("__name__"))));
    seconds = value.cast<double>();
    // !(seconds > 0) also refuses NaN.
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        throw py::value_error(std::string(name) + " must be a duration above zero, not " + std::string(py::repr(value)));
    return seconds;
}

py::list texts(const std::vector<std::string>& values)
{
    py::list list;
    for (const std::string& value : values)
        list.append(value);
    return list;
}

// period must be a str; any other type raises TypeError naming the type.
std::string textvalue(py::handle value, const char* name)
{
    if (!py::isinstance<py::str>(value))
        throw py::type_error(std::string(name) + " must be None or a text, not " +
                             std::string(py::str(py::type::of(value).attr("__name__"))));
    return value.cast<std::string>();
}

// start_time: "HH:MM[:SS]", a datetime.time, or a datetime.datetime (whose
// date then shows in clock_start).
recording_clock clockvalue(py::handle value)
{
    recording_clock clock;
    clock.known = true;
    // A text gives only the time of day; has_date stays false.
    if (py::isinstance<py::str>(value)) {
        std::string problem;
        if (!parseclocktime(value.cast<std::string>(), &clock.seconds_of_day, &problem))
            throw py::value_error("start_time " + problem);
        return clock;
    }
    const py::module_ datetime = py::module_::import("datetime");
    if (!py::isinstance(value, datetime.attr("time")) && !py::isinstance(value, datetime.attr("datetime")))
        throw py::type_error("start_time must be None, a text 'HH:MM[:SS]', a datetime.time or a datetime.datetime, "
                             "not " + std::string(py::str(py::type::of(value).attr("__name__"))));
    // Seconds since midnight, e.g. 08:30:15.5 gives 8*3600 + 30*60 + 15 + 0.5 = 30615.5.
    clock.seconds_of_day = value.attr("hour").cast<int>() * 3600.0 + value.attr("minute").cast<int>() * 60.0 +
                           value.attr("second").cast<int>() + value.attr("microsecond").cast<int>() / 1e6;
    // Only a datetime.datetime carries a date; a datetime.time leaves has_date false.
    if (py::isinstance(value, datetime.attr("datetime"))) {
        clock.has_date = true;
        clock.date = {value.attr("year").cast<int>(), value.attr("month").cast<int>(), value.attr("day").cast<int>()};
    }
    return clock;
}

// The keywords window, window_step, start_time and period, taken out of
// options; what is left are the analysis options.
// The keyword name taken out of options (None when it is not there).
py::object takeoption(py::kwargs& options, const char* name)
{
    // The key is deleted from options so that the parsers run later never see it as an analysis
    // option.
    if (!options.contains(name))
        return py::none();
    py::object value = options[name];
    PyDict_DelItemString(options.ptr(), name);
    return value;
}

window_request windowrequest(py::kwargs& options)
{
    const auto take = [&](const char* name) { return takeoption(options, name); };
    window_request request;
    // Each duration accepts None, seconds or a text; None gives 0, meaning unset.
    request.window_s = durationvalue(take("window"), "window");
    request.step_s = durationvalue(take("window_step"), "window_step");
    const py::object start_time = take("start_time");
    const py::object period = take("period");
    std::string problem;
    if (!start_time.is_none())
        request.clock = clockvalue(start_time);
    if (!period.is_none()) {
        if (!parseperiod(textvalue(period, "period"), &request.period, &problem))
            throw py::value_error("period " + problem);
        request.by_period = true;
    }
    // The combinations are checked once all four keywords are parsed: a step needs a window,
    // period excludes window, and period needs start_time because its stretches are placed on the
    // clock.
    if (request.step_s > 0.0 && request.window_s <= 0.0)
        throw py::value_error("window_step needs window");
    if (request.by_period && request.window_s > 0.0)
        throw py::value_error("period makes each stretch of the period one window; it cannot be combined with window");
    if (request.by_period && !request.clock.known)
        throw py::value_error("period needs the clock time at which the intervals start: give it as start_time='HH:MM'");
    return request;
}

// The keyword times: each interval's beat time in seconds on the recording's
// clock, ascending; None: the running sum of the intervals.
series_timing beattiming(py::handle times, std::size_t count)
{
    series_timing timing;
    if (times.is_none())
        return timing;
    // float64 whatever the numeric dtype; a failed conversion or a wrong shape gives the one
    // message below.
    const auto seconds = py::array_t<double, py::array::forcecast>::ensure(numberarray(times, "times"));
    if (!seconds || seconds.ndim() != 1)
        throw py::value_error("times must be a one-dimensional array of beat times in seconds");
    if (static_cast<std::size_t>(seconds.size()) != count)
        throw py::value_error("times must hold one beat time for each interval: " + std::to_string(seconds.size()) +
                              " for " + std::to_string(count) + " intervals");
    for (py::ssize_t i = 0; i < seconds.size(); i++) {
        const double t = seconds.data()[i];
        // Strictly ascending: a repeated time fails !(t > previous), and NaN or infinity fails
        // isfinite.
        if (!std::isfinite(t) || t < 0.0 || (i > 0 && !(t > seconds.data()[i - 1])))
            throw py::value_error("times must be finite, not negative and ascending; beat time " + std::to_string(i) +
                                  " is not");
        timing.beat_times.push_back(t);
    }
    return timing;
}

}  // namespace

py::dict scan(py::handle intervals, py::handle scales, py::kwargs options)
{
    // Taken out first so that none of the later parsers sees these two keywords.
    const py::object times = takeoption(options, "times");
    const py::object removed = takeoption(options, "removed");  // (beat times, seconds) of what the reader dropped
    const window_request request = windowrequest(options);
    const surrogate_request surrogates_wanted = takesurrogateoptions(options);
    // Runs after every other keyword group has been removed, so whatever is left in options
    // belongs to it.
    const analysis_options chosen = analysisoptions(options);
    const std::vector<double> scale_list = scalelist(scales);
    checkorder(chosen, scale_list);
    const interval_array input(intervals);
    // The intervals are converted first because the beat times must match them one to one.
    series_timing timing = beattiming(times, input.values().size());
    if (!removed.is_none()) {
        // removed must be a tuple; its two arrays pair up by index, at[i] the beat time and
        // seconds[i] the dropped length.
        const auto pair = removed.cast<py::tuple>();
        const auto at = py::array_t<double, py::array::forcecast>::ensure(pair[0]);
        const auto seconds = py::array_t<double, py::array::forcecast>::ensure(pair[1]);
        if (!at || !seconds || at.size() != seconds.size())
            throw py::value_error("removed must be two arrays of equal length: beat times and seconds");
        for (py::ssize_t i = 0; i < at.size(); i++)
            timing.removed.push_back({at.data()[i], seconds.data()[i]});
    }
    // Whole windows end by the last beat as read, dropped ones included.
    if (!timing.beat_times.empty()) {
        // span_s is the later of the last kept beat and the latest dropped beat, e.g. beats ending
        // at 3600 s with a dropped beat at 3601 s give 3601 s.
        timing.span_s = timing.beat_times.back();
        for (const removed_time& gone : timing.removed)
            timing.span_s = std::max(timing.span_s, gone.beat_time);
    }

    scan_table table;
    runinterruptibly([&] {
        table = scanseries(input.values(), chosen.unit_factor, unit_source::given, timing, request, scale_list,
                           chosen.settings, surrogates_wanted);
    });

    py::dict columns;
    // Python dicts keep insertion order, so inserting the window columns first makes them come
    // first.
    if (table.windowed) {
        columns["window_start_s"] = column(table.window_start_s);
        columns["window_end_s"] = column(table.window_end_s);
        columns["clock_start"] = texts(table.clock_start);
        columns["removed_s"] = column(table.removed_s);
    }
    columns["scale_s"] = column(table.scale_s);
    columns["scale_pts"] = column(table.scale_pts);
    columns["n_intervals"] = column(table.n_intervals);
    columns["n_increments"] = column(table.n_increments);
    columns["sd"] = column(table.sd);
    columns["lambda"] = column(table.lambda);
    columns["lambda2"] = column(table.lambda2);
    // The surrogate columns exist only when the table was made with surrogates, so callers must
    // test for their keys.
    if (table.with_surrogates) {
        columns["surrogates"] = column(table.surrogates);
        columns["surr_mean"] = column(table.surr_mean);
        columns["surr_sd"] = column(table.surr_sd);
        columns["surr_p"] = column(table.surr_p);
    }
    // status, flags and message are lists of str with one entry per row, like the arrays.
    columns["status"] = texts(table.status);
    columns["flags"] = texts(table.flags);
    columns["message"] = texts(table.message);
    return columns;
}

}  // namespace velmora::python
