#pragma once

#include <string_view>

namespace velmora {

// The table velmora-scan writes and velmora-plot reads: tab-separated, this
// header line first, then one row per file and scale with the fields in this
// order; status is "ok" or "error", and message holds the reason on error
// rows.
inline constexpr std::string_view scan_table_header =
    "file\tscale_s\tscale_pts\tn_intervals\tn_increments\tsd\tlambda\tstatus\tmessage";

}  // namespace velmora
