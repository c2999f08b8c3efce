/*
 * Builds a density_curve from a density file's path and text. parse_density_name reads the
 * recording name, and a scale if present, from the file name alone. parse_density_file then
 * requires each non-blank line to hold exactly three numbers. has_positive_density tells whether a
 * logarithmic axis would show anything of the curve.
 */
#include "plot/densityfile.h"

#include "plot/numbers.h"
#include "plot/plot_error.h"
#include "plot/textfile.h"

namespace velmora::plot {

density_name parse_density_name(const std::string& path)
{
    density_name name;
    std::string stem = base_name(path);
    // The size test keeps a name that is only ".dis" as it is, instead of leaving an empty stem.
    if (stem.size() > 4 && stem.ends_with(".dis"))
        stem.resize(stem.size() - 4);
    name.recording = stem;

    // ".s<number>" at the end, after a non-empty recording name.
    const std::size_t mark = stem.rfind(".s");
    // rfind takes the last ".s", and mark > 0 keeps the recording non-empty. For example,
    // "a.txt.s25.dis" gives the stem "a.txt.s25", scale_text "25", scale_s 25 and the recording
    // "a.txt". If the text after ".s" is not a positive number, the whole stem stays the
    // recording.
    if (mark != std::string::npos && mark > 0) {
        const std::string scale_text = stem.substr(mark + 2);
        const auto scale = parse_number(scale_text);
        if (scale && *scale > 0) {
            name.recording = stem.substr(0, mark);
            name.scale_text = scale_text;
            name.scale_s = *scale;
        }
    }
    return name;
}

density_curve parse_density_file(const std::string& path, std::string_view text)
{
    density_curve curve{path, parse_density_name(path), {}};
    int line_number = 0;
    for (const std::string_view line : split_lines(text)) {
        ++line_number;
        const std::vector<std::string_view> fields = split_blanks(line);
        if (fields.empty())
            continue;
        // A line with other than three fields makes all three empty, so it takes the same error
        // path as a non-numeric line.
        const auto centre = fields.size() == 3 ? parse_number(fields[0]) : std::nullopt;
        const auto histogram = fields.size() == 3 ? parse_number(fields[1]) : std::nullopt;
        const auto model = fields.size() == 3 ? parse_number(fields[2]) : std::nullopt;
        if (!centre || !histogram || !model) {
            // A failure before any bin is stored means the file's first data line is bad (blank
            // lines don't count), so the message says the file is neither a density file nor a
            // scan table. A later failure names the line instead.
            if (curve.bins.empty())
                throw plot_error(path + " is neither a density file (three numbers a line: bin centre, "
                                 "histogram density, model density) nor a velmora-scan table: line " +
                                 std::to_string(line_number) + " reads " + quote_line(line));
            throw plot_error(path + ", line " + std::to_string(line_number) +
                             ": expected three numbers (bin centre, histogram density, model density), read " +
                             quote_line(line));
        }
        curve.bins.push_back({*centre, *histogram, *model});
    }
    // Reached by text that is empty or blank only.
    if (curve.bins.empty())
        throw plot_error(path + " holds no data");
    return curve;
}

// NaN compares false, so bins holding only NaN or zero do not count.
bool has_positive_density(const density_curve& curve)
{
    for (const density_bin& bin : curve.bins)
        if (bin.histogram > 0 || bin.model > 0)
            return true;
    return false;
}

}  // namespace velmora::plot
