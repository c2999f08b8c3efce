#pragma once

#include <string>

#include "scan/options.h"

namespace velmora {

// How a scan's table was made, for its settings column: the version of
// velmora-scan and every option that changes the table's numbers, as
// key=value pairs separated by single spaces, the same on every row of a
// run:
//   velmora=0.1.0 format=auto unit=auto t=0.25 interp=step d=2 m=1 n=100
//   q=0.25 clean=off surrogates=0
// Options that do not apply are left out: the reading's column, normal
// labels and frequency when not given; the cleaning rules without --clean;
// the windows without --window or --period; the surrogates' kind and seed
// without surrogates. Options that only share out the work (-j, --shard,
// --dis) are not settings. In a value, a space, control character, quote,
// '=' or '%' is written as % and two hexadecimal digits.
std::string scansettingstext(const scan_options& options);

}  // namespace velmora
