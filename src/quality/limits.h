#pragma once

// The limits shared by velmora's data checks and velmora-clean's default
// rules, so that a cleaned recording passes the checks.

namespace velmora {

// An interval longer than this is a gap: beats the recorder missed.
inline constexpr double gap_limit_seconds = 2.0;

// An interval shorter than this is no heartbeat: a spurious detection.
inline constexpr double short_limit_seconds = 0.2;

// A first value more than this many times the median of the others is the
// time to the first beat (see hasleadingoffset).
inline constexpr double default_offset_factor = 3.0;

}  // namespace velmora
