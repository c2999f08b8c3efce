#include "python/scan.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/recording.h"
#include "analysis/scales.h"
#include "analysis/timetext.h"
#include "analysis/windowanalysis.h"
#include "analysis/windows.h"
#include "numeric/cancellation.h"
#include "numeric/enginethreads.h"
#include "python/interruptible.h"
#include "python/intervals.h"
#include "python/options.h"
#include "python/surrogate.h"

namespace velmora::python {

namespace {

std::vector<double> scalelist(py::handle scales)
{
    std::vector<double> list;
    std::string problem;
    if (py::isinstance<py::str>(scales)) {
        list = parsescales(scales.cast<std::string>(), &problem);
    } else {
        const py::array array = numberarray(scales, "scales");
        if (array.ndim() > 1)
            throw py::value_error("scales must be one-dimensional, not of shape " +
                                  std::string(py::str(py::getattr(array, "shape"))));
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
    py::array_t<T> array(static_cast<py::ssize_t>(values.size()));
    std::copy(values.begin(), values.end(), array.mutable_data());
    return array;
}

// A duration keyword: None, seconds as a number, or a text such as "1h".
double durationvalue(py::handle value, const char* name)
{
    if (value.is_none())
        return 0.0;
    double seconds = 0.0;
    std::string problem;
    if (py::isinstance<py::str>(value)) {
        if (!parseduration(value.cast<std::string>(), &seconds, &problem))
            throw py::value_error(std::string(name) + " " + problem);
        return seconds;
    }
    if (py::isinstance<py::bool_>(value) || !(py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value)))
        throw py::type_error(std::string(name) + " must be None, seconds or a text such as '1h', not " +
                             std::string(py::str(py::type::of(value).attr("__name__"))));
    seconds = value.cast<double>();
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        throw py::value_error(std::string(name) + " must be a duration above zero, not " + std::string(py::repr(value)));
    return seconds;
}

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
    clock.seconds_of_day = value.attr("hour").cast<int>() * 3600.0 + value.attr("minute").cast<int>() * 60.0 +
                           value.attr("second").cast<int>() + value.attr("microsecond").cast<int>() / 1e6;
    if (py::isinstance(value, datetime.attr("datetime"))) {
        clock.has_date = true;
        clock.date = {value.attr("year").cast<int>(), value.attr("month").cast<int>(), value.attr("day").cast<int>()};
    }
    return clock;
}

// The keywords window, window_step, start_time and period, taken out of
// options; what is left are the analysis options.
window_request windowrequest(py::kwargs& options)
{
    const auto take = [&](const char* name) {
        if (!options.contains(name))
            return py::object(py::none());
        py::object value = options[name];
        PyDict_DelItemString(options.ptr(), name);
        return value;
    };
    window_request request;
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
    if (request.step_s > 0.0 && request.window_s <= 0.0)
        throw py::value_error("window_step needs window");
    if (request.by_period && request.window_s > 0.0)
        throw py::value_error("period makes each stretch of the period one window; it cannot be combined with window");
    if (request.by_period && !request.clock.known)
        throw py::value_error("period needs the clock time at which the intervals start: give it as start_time='HH:MM'");
    return request;
}

}  // namespace

py::dict scan(py::handle intervals, py::handle scales, py::kwargs options)
{
    const window_request request = windowrequest(options);
    const surrogate_request surrogates_wanted = takesurrogateoptions(options);
    const analysis_options chosen = analysisoptions(options);
    const std::vector<double> scale_list = scalelist(scales);
    checkorder(chosen, scale_list);
    const interval_array input(intervals);

    recording_rows analysed;
    // Per window (or for the whole recording), the surrogates at each scale.
    std::vector<std::vector<surrogate_baseline>> baselines;
    runinterruptibly([&] {
        analysed = analyserecording(input.values(), chosen.unit_factor, request, scale_list, chosen.settings);
        if (surrogates_wanted.count > 0)
            for (std::size_t w = 0; w < analysed.results.size(); w++) {
                stopifcancelled();
                const std::vector<scale_analysis>& results = analysed.results[w];
                const bool any_ok =
                    std::any_of(results.begin(), results.end(), [](const scale_analysis& r) { return r.ok; });
                std::span<const double> values = input.values();
                if (request.windowed())
                    values = values.subspan(analysed.windows[w].first, analysed.windows[w].count);
                baselines.push_back(any_ok ? surrogatebaselines(values, chosen.unit_factor, chosen.settings, scale_list,
                                                                results, surrogates_wanted,
                                                                request.windowed() ? w + 1 : 0)
                                           : std::vector<surrogate_baseline>());
            }
    });

    const double none = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> window_start_s, window_end_s, scale_s, sd, lambda;
    std::vector<long long> scale_pts, n_intervals, n_increments;
    py::list clock_start, status, message;
    std::vector<long long> surrogates;
    std::vector<double> surr_mean, surr_sd, surr_p;
    const auto addsurrogates = [&](const scale_analysis* result, const surrogate_baseline* baseline) {
        const bool ok = result != nullptr && result->ok;
        const int analysed_count = baseline != nullptr ? baseline->analysed : 0;
        surrogates.push_back(ok ? analysed_count : -1);
        surr_mean.push_back(ok && analysed_count >= 1 ? baseline->mean : none);
        surr_sd.push_back(ok && analysed_count >= 2 ? baseline->sd : none);
        surr_p.push_back(ok && analysed_count >= 1 ? baseline->p : none);
    };
    // A recording with windows requested but none that fits: one error row
    // per scale.
    if (request.windowed() && analysed.windows.empty()) {
        for (const double scale : scale_list) {
            window_start_s.push_back(none);
            window_end_s.push_back(none);
            clock_start.append("");
            scale_s.push_back(scale);
            scale_pts.push_back(-1);
            n_intervals.push_back(-1);
            n_increments.push_back(-1);
            sd.push_back(none);
            lambda.push_back(none);
            status.append("error");
            message.append(analysed.message);
            addsurrogates(nullptr, nullptr);
        }
    }
    for (std::size_t w = 0; w < analysed.results.size(); w++) {
        for (std::size_t s = 0; s < analysed.results[w].size(); s++) {
            const scale_analysis& result = analysed.results[w][s];
            const bool measured = w < baselines.size() && s < baselines[w].size();
            addsurrogates(&result, measured ? &baselines[w][s] : nullptr);
            if (request.windowed()) {
                const time_window& window = analysed.windows[w];
                window_start_s.push_back(window.start_s);
                window_end_s.push_back(window.end_s);
                clock_start.append(clocktext(request.clock, window.start_s));
                n_intervals.push_back(static_cast<long long>(window.count));
            } else {
                n_intervals.push_back(static_cast<long long>(input.values().size()));
            }
            scale_s.push_back(result.scale_sec);
            scale_pts.push_back(result.scale_pts);
            n_increments.push_back(result.nincr);
            sd.push_back(result.ok ? result.sd : none);
            lambda.push_back(result.ok ? result.lambda : none);
            status.append(result.ok ? "ok" : "error");
            message.append(result.message);
        }
    }

    py::dict columns;
    if (request.windowed()) {
        columns["window_start_s"] = column(window_start_s);
        columns["window_end_s"] = column(window_end_s);
        columns["clock_start"] = clock_start;
    }
    columns["scale_s"] = column(scale_s);
    columns["scale_pts"] = column(scale_pts);
    columns["n_intervals"] = column(n_intervals);
    columns["n_increments"] = column(n_increments);
    columns["sd"] = column(sd);
    columns["lambda"] = column(lambda);
    if (surrogates_wanted.count > 0) {
        columns["surrogates"] = column(surrogates);
        columns["surr_mean"] = column(surr_mean);
        columns["surr_sd"] = column(surr_sd);
        columns["surr_p"] = column(surr_p);
    }
    columns["status"] = status;
    columns["message"] = message;
    return columns;
}

}  // namespace velmora::python
