#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The table velmora-scan writes and velmora-plot reads: tab-separated, this
// header line first, then one row per file and scale with the fields in this
// order; status is "ok" or "error", message holds the reason on error rows;
// lambda2 is lambda squared as estimated, and flags the words that say what
// a row's number is worth (empty when there is nothing to say); settings
// says how the table was made (the same text on every row of a run: the
// version and the options that change the numbers, as key=value pairs
// separated by spaces).
inline constexpr std::string_view scan_table_header =
    "file	scale_s	scale_pts	n_intervals	n_increments	sd	lambda	lambda2	status	flags	message	settings";

// With windows in time, these columns follow file: the window's start and
// end in seconds from the recording's start, the clock time of its start
// (HH:MM:SS, or an ISO date and time) where the clock is known, else empty,
// and the time inside the window that the reader dropped or cleaning removed.
inline constexpr std::string_view scan_table_window_columns = "window_start_s\twindow_end_s\tclock_start\tremoved_s";

// With surrogates, these four columns follow lambda: the surrogates analysed
// at that scale, the mean and sample standard deviation of their lambdas,
// and the share (1 + surrogates with lambda at least the recording's) /
// (1 + surrogates analysed).
inline constexpr std::string_view scan_table_surrogate_columns = "surrogates\tsurr_mean\tsurr_sd\tsurr_p";

}  // namespace velmora
