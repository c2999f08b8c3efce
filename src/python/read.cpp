/*
 * Turns Python arguments into a read_request, reads the recording without holding the GIL, and
 * repacks the reader's recording_data into a dict of numpy arrays, lists, str and None.
 * readrequest checks every argument before any file is touched, so a bad keyword raises TypeError
 * or ValueError without reading. readpath turns the reader's record_error into FileNotFoundError
 * when the message is exactly the reader's not-found text for this path, and into ValueError
 * otherwise. Unknown origins become NaN in the float columns, since a numpy float array cannot
 * hold None.
 */
#include "python/read.h"

#include <pybind11/numpy.h>

#include <cmath>

#include "python/arrays.h"
#include "records/recording.h"

namespace velmora::python {

namespace {

// Checks the arguments one after another and raises at the first bad one; the closing
// requestproblem check covers what only the whole request can judge.
read_request readrequest(const std::string& format, py::object column, const std::string& normal, py::object unit,
                         py::object frequency)
{
    read_request request;
    if (!parseformat(format, &request.format))
        throw py::value_error("format must be 'auto', 'intervals', 'times', 'delimited' or 'wfdb', not '" + format + "'");
    if (!column.is_none()) {
        // bool is a subclass of int in Python, so True would otherwise pass as column 1; it is
        // refused before the int test.
        if (py::isinstance<py::bool_>(column))
            throw py::type_error("column must be a column name or a number from 1");
        // A number becomes its decimal text, e.g. 3 gives "3", so the request holds one string
        // whether the column was named or numbered.
        request.column = py::isinstance<py::int_>(column) ? std::to_string(column.cast<long long>()) : column.cast<std::string>();
    }
    request.normal = normal;
    if (!unit.is_none()) {
        const std::string text = unit.cast<std::string>();
        if (text != "s" && text != "ms")
            throw py::value_error("unit must be 's', 'ms' or None, not '" + text + "'");
        request.unit = text == "s" ? record_unit::seconds : record_unit::milliseconds;
    }
    if (!frequency.is_none()) {
        request.frequency = frequency.cast<double>();
        // Written as !(frequency > 0) so that NaN, which fails every comparison, is refused along
        // with zero and negatives; isfinite refuses infinity.
        if (!(request.frequency > 0.0) || !std::isfinite(request.frequency))
            throw py::value_error("frequency must be a positive number of samples per second");
    }
    if (const std::string problem = requestproblem(request); !problem.empty())
        throw py::value_error(problem);
    return request;
}

}  // namespace

py::dict readpath(const std::string& path, const std::string& format, py::object column, const std::string& normal,
              py::object unit, py::object frequency)
{
    const read_request request = readrequest(format, std::move(column), normal, unit, std::move(frequency));
    recording_data recording;
    try {
        // The GIL is released only for the read itself; every Python object is made before or
        // after this scope.
        py::gil_scoped_release unlocked;
        recording = readrecording(path, request);
    } catch (const record_error& problem) {
        const std::string message = problem.what();
        // Only an exact match of the not-found message becomes FileNotFoundError, set directly on
        // the interpreter and rethrown through error_already_set; every other reader message is a
        // ValueError.
        if (message == "File " + path + " not found!") {
            PyErr_SetString(PyExc_FileNotFoundError, message.c_str());
            throw py::error_already_set();
        }
        throw py::value_error(message);
    }

    py::dict result;
    result["format"] = formatname(recording.format);
    result["intervals"] = ownedarray(intervalseconds(recording, request.unit));
    std::vector<double> rows, times;
    for (const interval_origin& origin : recording.origins) {
        // A row of 0 or less means no row and a negative beat_time means no time; both become NaN
        // so each column stays float64.
        rows.push_back(origin.row > 0 ? static_cast<double>(origin.row) : NAN);
        times.push_back(origin.beat_time >= 0.0 ? origin.beat_time : NAN);
    }
    result["origin_row"] = ownedarray(std::move(rows));
    result["origin_time"] = ownedarray(std::move(times));

    // The dropped intervals go out as parallel columns, one entry per dropped interval in each, so
    // index i of every column describes the same interval.
    std::vector<double> dropped_rows, dropped_times, dropped_values;
    py::list dropped_text, dropped_reason;
    for (const dropped_interval& dropped : recording.dropped) {
        dropped_rows.push_back(dropped.origin.row > 0 ? static_cast<double>(dropped.origin.row) : NAN);
        dropped_times.push_back(dropped.origin.beat_time >= 0.0 ? dropped.origin.beat_time : NAN);
        dropped_values.push_back(dropped.value);
        dropped_text.append(dropped.text);
        dropped_reason.append(dropped.reason);
    }
    py::dict dropped;
    dropped["row"] = ownedarray(std::move(dropped_rows));
    dropped["time"] = ownedarray(std::move(dropped_times));
    dropped["value"] = ownedarray(std::move(dropped_values));
    dropped["text"] = dropped_text;
    dropped["reason"] = dropped_reason;
    result["dropped"] = dropped;

    result["beat_times"] = ownedarray(std::move(recording.beat_times));
    // The labels become one str with one character per beat.
    result["beat_labels"] = std::string(recording.beat_labels.begin(), recording.beat_labels.end());
    // A frequency of 0 or less means none is known, and becomes None.
    result["frequency"] = recording.frequency > 0.0 ? py::object(py::float_(recording.frequency)) : py::none();
    result["start_seconds"] = recording.start.known ? py::object(py::float_(recording.start.seconds_of_day)) : py::none();
    result["start_date"] = recording.start.has_date
                               ? py::object(py::make_tuple(recording.start.year, recording.start.month, recording.start.day))
                               : py::none();
    py::list notes;
    for (const std::string& note : recording.notes)
        notes.append(note);
    result["notes"] = notes;
    return result;
}

}  // namespace velmora::python
