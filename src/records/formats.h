#pragma once

// The reader of each format, behind readrecording. Each takes the file's
// text (or bytes), the path for its messages and the request.

#include <string>

#include "records/recording.h"

namespace velmora {

recording_data readintervallist(const std::string& text, const std::string& path);
recording_data readbeattimes(const std::string& text, const std::string& path, const read_request& request);
recording_data readdelimited(const std::string& text, const std::string& path, const read_request& request);
// bytes: the annotation file at path.
recording_data readwfdbrecord(const std::string& bytes, const std::string& path, const read_request& request);

// NAME.hea for NAME.EXT.
std::string wfdbheaderpath(const std::string& path);

// 1000 for milliseconds, 1 for seconds: the request's unit, else the median
// rule (above 100: milliseconds). Adds a note when the median decided.
double unitdivisor(record_unit unit, const std::vector<double>& values, const std::string& path, recording_data* data);

// How finely, in seconds, doubles must hold a beat time for the intervals
// between beats to be exact to the microsecond: beat times in seconds stay
// below 2^33 s (about 272 years), in milliseconds below 2^43 ms.
constexpr double finest_beat_time_spacing = 1e-6;

// The distance from |value| to the next larger double.
double doublespacing(double value);

// The line, counted from 1, that holds text[offset].
std::size_t lineat(const std::string& text, std::size_t offset);

}  // namespace velmora
