/*
 * Helpers for the plot tests: running the built velmora-plot, making example densities with
 * velmora, copying fixtures, and reading gnuplot's SVG and the header of a PNG. The paths of the
 * program, the examples and the fixtures come from the macros VELMORA_PLOT_BIN, VELMORA_EXAMPLES
 * and VELMORA_PLOT_FIXTURES.
 */
#include "plot/plot_run.h"

#include <dirent.h>

#include <algorithm>

#include "support/temp_files.h"

namespace velmora::testing {

process_result run_plot(const std::vector<std::string>& args, const std::string& cwd)
{
    // run_program takes the whole argument vector, so the program name goes first as argv[0].
    std::vector<std::string> full{"velmora-plot"};
    full.insert(full.end(), args.begin(), args.end());
    return run_program(VELMORA_PLOT_BIN, full, cwd);
}

std::vector<std::string> example_densities(const std::string& dir, const std::vector<std::string>& scales)
{
    const std::string example = read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt");
    std::vector<std::string> names;
    for (const std::string& scale : scales) {
        // The copy's name carries the scale as ".s<scale>", so the density name is one
        // parse_density_name reads a scale from. Scale "25" gives nsr047_excerpt.txt.s25.dis.
        const std::string input = "nsr047_excerpt.txt.s" + scale;
        write_text(dir + "/" + input, example);
        run_velmora({"-s", scale, input}, dir);
        names.push_back(input + ".dis");
    }
    return names;
}

std::string copy_plot_fixture(const std::string& name, const std::string& dir)
{
    const std::string path = dir + "/" + name;
    write_text(path, read_text(std::string(VELMORA_PLOT_FIXTURES) + "/" + name));
    return path;
}

std::vector<std::string> svg_plot_groups(const std::string& svg)
{
    const std::string marker = "<g id=\"gnuplot_plot_";
    std::vector<std::string> groups;
    std::size_t start = svg.find(marker);
    while (start != std::string::npos) {
        // The search starts one past the current marker so that it does not find that marker
        // again. Each group runs up to the next marker, and the last one runs to the end of the
        // text.
        const std::size_t next = svg.find(marker, start + 1);
        groups.push_back(svg.substr(start, next == std::string::npos ? std::string::npos : next - start));
        start = next;
    }
    return groups;
}

std::string svg_group_title(const std::string& group)
{
    const std::size_t open = group.find("<title>");
    const std::size_t close = group.find("</title>");
    if (open == std::string::npos || close == std::string::npos || close < open)
        return {};
    // 7 is the length of "<title>". Only the first title in the group is read.
    return group.substr(open + 7, close - open - 7);
}

int occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    // Stepping past the whole match counts non-overlapping occurrences: "aa" in "aaaa" counts 2.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

png_size png_dimensions(const std::string& bytes)
{
    // 8-byte signature, then the first chunk: length, "IHDR", width, height.
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    // 24 bytes are needed: 8 for the signature, then length, type, width and height, 4 bytes each,
    // which puts IHDR at 12, the width at 16 and the height at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    const auto big_endian = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {big_endian(16), big_endian(20)};
}

}  // namespace velmora::testing
