#include "python/scan.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "analysis/recording.h"
#include "analysis/scales.h"
#include "python/intervals.h"
#include "python/options.h"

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

}  // namespace

py::dict scan(py::handle intervals, py::handle scales, const py::kwargs& options)
{
    const analysis_options chosen = analysisoptions(options);
    const std::vector<double> scale_list = scalelist(scales);
    const interval_array input(intervals);

    std::vector<scale_analysis> results;
    {
        py::gil_scoped_release unlocked;
        resampled_recording recording(input.values(), chosen.unit_factor, chosen.settings);
        recording.sharewindowsums(scale_list, chosen.settings);
        for (const double scale : scale_list)
            results.push_back(analysescale(recording, scale, chosen.settings, false));
    }

    const double none = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> scale_s, sd, lambda;
    std::vector<long long> scale_pts, n_intervals, n_increments;
    py::list status, message;
    for (const scale_analysis& result : results) {
        scale_s.push_back(result.scale_sec);
        scale_pts.push_back(result.scale_pts);
        n_intervals.push_back(static_cast<long long>(input.values().size()));
        n_increments.push_back(result.nincr);
        sd.push_back(result.ok ? result.sd : none);
        lambda.push_back(result.ok ? result.lambda : none);
        status.append(result.ok ? "ok" : "error");
        message.append(result.message);
    }

    py::dict columns;
    columns["scale_s"] = column(scale_s);
    columns["scale_pts"] = column(scale_pts);
    columns["n_intervals"] = column(n_intervals);
    columns["n_increments"] = column(n_increments);
    columns["sd"] = column(sd);
    columns["lambda"] = column(lambda);
    columns["status"] = status;
    columns["message"] = message;
    return columns;
}

}  // namespace velmora::python
