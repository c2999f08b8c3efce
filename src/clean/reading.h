#pragma once

#include <string>

#include "clean/options.h"
#include "quality/cleaning.h"
#include "records/recording.h"

namespace velmora {

// Reads INPUT through the reader of recordings and tells on standard error
// what it read: the file, how the reader decided, and what it dropped.
// Throws record_error when INPUT cannot be used.
recording_data readinput(const clean_options& options);

// The report for formats other than the intervals format: every interval the
// reader dropped and every one the rules removed, in the order of the file:
// row, beat time (seconds from the start), value in seconds, reason.
std::string droppedtable(const recording_data& recording, const cleaned_series& cleaned);

}  // namespace velmora
