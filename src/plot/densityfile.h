#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::plot {

// One bin of a density file.
struct density_bin {
    double centre;     // standardised increment at the bin centre
    double histogram;  // histogram density (0 for an empty bin)
    double model;      // model density for the estimated lambda
};

// What a density file's name tells: velmora writes <input>.dis, velmora-scan
// writes <input>.s<scale_s>.dis.
struct density_name {
    std::string recording;   // the input's base name, e.g. "nsr047_rr_secs.txt"
    std::string scale_text;  // "25" for ".s25.dis"; empty when the name carries no scale
    double scale_s = 0;      // the scale in seconds when scale_text is not empty
};

struct density_curve {
    std::string path;  // as given on the command line
    density_name name;
    std::vector<density_bin> bins;
};

density_name parse_density_name(const std::string& path);

// Reads the rows of three numbers of a density file. A first line that is
// not three numbers is reported as a file that is neither kind of input.
density_curve parse_density_file(const std::string& path, std::string_view text);

// Whether any bin has a histogram or model density above zero, the values
// a logarithmic axis can show.
bool has_positive_density(const density_curve& curve);

}  // namespace velmora::plot
