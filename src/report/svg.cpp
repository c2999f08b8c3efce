/*
 * Draws figures as SVG text: svg_figure maps data coordinates to pixels inside a plot area set by
 * fixed margins, on linear or logarithmic axes. Each drawing call appends an element to body_ at
 * once, so the margins must be final before drawing; heading moves the top margin. text() then
 * puts together the title, the body, the frame with ticks and axis labels drawn over it, and a
 * wrapped legend below the plot, and fills in the size only once the legend's height is known.
 * escapexml and fixed make the text and numbers these elements hold.
 */
#include "report/svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace velmora {

namespace {

// Pixel coordinates to one decimal place, enough for screen output and short in the path data.
std::string coord(double value)
{
    return fixed(value, 1);
}

// Round tick values for a linear axis: 1, 2 or 5 times a power of ten apart.
std::vector<double> lineartickvalues(double low, double high)
{
    std::vector<double> ticks;
    if (!(high > low) || !std::isfinite(low) || !std::isfinite(high))
        return ticks;
    const double rough = (high - low) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    // The 1e-9 step tolerance keeps the top tick when sums of the step land just above high, and
    // values within it of zero become exactly 0, so no label reads like -1.7e-17.
    for (double v = std::ceil(low / step) * step; v <= high + step * 1e-9; v += step)
        ticks.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    return ticks;
}

// Ticks of a logarithmic axis: 1, 2 and 5 times powers of ten.
std::vector<double> logtickvalues(double low, double high)
{
    std::vector<double> ticks;
    if (!(high > low) || !(low > 0.0))
        return ticks;
    // Over more than three decades, the powers of ten alone.
    const bool wide = high / low > 1000.0;
    static constexpr double factors[] = {1.0, 2.0, 5.0};
    const std::size_t count = wide ? 1 : 3;
    for (double decade = std::pow(10.0, std::floor(std::log10(low))); decade <= high; decade *= 10.0)
        for (const double factor : std::span<const double>(factors, count))
            if (factor * decade >= low * (1 - 1e-9) && factor * decade <= high * (1 + 1e-9))
                ticks.push_back(factor * decade);
    return ticks;
}

// %g keeps labels short: 0.5, 20 or 1e+06, with at most six significant digits.
std::string ticklabel(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// Each of & < > " ' becomes its entity, so the result can go in element text or in a quoted
// attribute.
std::string escapexml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default:
            // Control characters other than tab and line end are not allowed in XML.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                escaped += "\xEF\xBF\xBD";
            else
                escaped += c;
        }
    }
    return escaped;
}

std::string fixed(double value, int decimals)
{
    // Infinite and NaN values are shown as "-".
    if (!std::isfinite(value))
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    const std::string written = text;
    // A printed value made only of '-', '0' and '.' is a negative zero after rounding, e.g. -0.04
    // with one decimal prints "-0.0"; the sign is dropped to give "0.0".
    if (written[0] == '-' && written.find_first_not_of("-0.") == std::string::npos)
        return written.substr(1);  // no "-0.0"
    return written;
}

svg_figure::svg_figure(int width, int height, svg_axis x, svg_axis y, std::string title)
    : width_(width), height_(height), x_(std::move(x)), y_(std::move(y)), title_(std::move(title))
{
    // An empty, reversed or NaN range becomes one unit wide, so scaled never divides by zero.
    if (!(x_.high > x_.low))
        x_.high = x_.low + 1.0;
    if (!(y_.high > y_.low))
        y_.high = y_.low + 1.0;
}

// The value's fraction along the axis, 0 at low and 1 at high; on a logarithmic axis from 1 to
// 100, the value 10 gives 0.5.
double svg_figure::scaled(const svg_axis& axis, double value) const
{
    if (axis.logarithmic)
        return (std::log(value) - std::log(axis.low)) / (std::log(axis.high) - std::log(axis.low));
    return (value - axis.low) / (axis.high - axis.low);
}

double svg_figure::px(double x) const
{
    // Clamping to -0.02 to 1.02 keeps out-of-range values just past the frame instead of far off
    // the figure. With width 600, the plot runs from 62 to 584, so a fraction of 0.5 lands at x
    // 323.
    const double f = std::clamp(scaled(x_, x), -0.02, 1.02);
    return left_ + f * (plotright() - left_);
}

double svg_figure::py(double y) const
{
    // SVG's y grows downward, so a fraction of 0 sits at the plot's bottom and 1 at its top.
    const double f = std::clamp(scaled(y_, y), -0.02, 1.02);
    return plotbottom() - f * (plotbottom() - top_);
}

void svg_figure::line(const std::vector<svg_point>& points, const std::string& style)
{
    std::string data;
    bool pen_down = false;
    for (const svg_point& p : points) {
        // A non-finite point, or x not above zero on a logarithmic x axis, lifts the pen, so the
        // next good point starts a new subpath with M instead of joining across the gap.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || (x_.logarithmic && p.x <= 0.0)) {
            pen_down = false;
            continue;
        }
        data += pen_down ? 'L' : 'M';
        data += coord(this->px(p.x)) + "," + coord(this->py(p.y));
        pen_down = true;
    }
    if (!data.empty())
        body_ += "<path d=\"" + data + "\" fill=\"none\" style=\"" + style + "\"/>\n";
}

// The outline runs along lower left to right and back along upper right to left, then Z closes it,
// so the filled shape lies between the two lines.
void svg_figure::band(const std::vector<svg_point>& lower, const std::vector<svg_point>& upper,
                      const std::string& style)
{
    std::string data;
    for (const svg_point& p : lower) {
        data += data.empty() ? 'M' : 'L';
        data += coord(this->px(p.x)) + "," + coord(this->py(p.y));
    }
    for (auto p = upper.rbegin(); p != upper.rend(); ++p) {
        data += 'L';
        data += coord(this->px(p->x)) + "," + coord(this->py(p->y));
    }
    if (!data.empty())
        body_ += "<path d=\"" + data + "Z\" style=\"" + style + "\"/>\n";
}

void svg_figure::rectangle(double x0, double x1, double y0, double y1, const std::string& style)
{
    // min and fabs let the corners come in any order, and on the y axis the pixel top is the
    // larger data value.
    const double left = std::min(px(x0), px(x1));
    const double top = std::min(py(y0), py(y1));
    const double w = std::fabs(px(x1) - px(x0));
    const double h = std::fabs(py(y1) - py(y0));
    body_ += "<rect x=\"" + fixed(left, 1) + "\" y=\"" + fixed(top, 1) + "\" width=\"" + fixed(w, 1) +
             "\" height=\"" + fixed(h, 1) + "\" style=\"" + style + "\"/>\n";
}

void svg_figure::marker(double x, double y, bool hollow, const std::string& colour)
{
    // A non-finite point draws nothing.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    body_ += "<circle cx=\"" + fixed(px(x), 1) + "\" cy=\"" + fixed(py(y), 1) + "\" r=\"3.5\" style=\"stroke:" +
             colour + ";stroke-width:1.5;fill:" + (hollow ? std::string("#ffffff") : colour) + "\"/>\n";
}

void svg_figure::path(const std::string& data, const std::string& style)
{
    if (!data.empty())
        body_ += "<path d=\"" + data + "\" fill=\"none\" style=\"" + style + "\"/>\n";
}

void svg_figure::text(double x, double y, const std::string& words, const std::string& anchor,
                      const std::string& style)
{
    pixeltext(px(x), py(y), words, anchor, style);
}

void svg_figure::pixeltext(double x, double y, const std::string& words, const std::string& anchor,
                           const std::string& style)
{
    body_ += "<text x=\"" + fixed(x, 1) + "\" y=\"" + fixed(y, 1) + "\" text-anchor=\"" + anchor + "\"" +
             (style.empty() ? std::string() : " style=\"" + style + "\"") + ">" + escapexml(words) + "</text>\n";
}

void svg_figure::heading(const std::string& words)
{
    // 28 pixels leave room for the heading at y 17; elements drawn before this call keep the old
    // top margin.
    top_ = 28;
    pixeltext((left_ + plotright()) / 2.0, 17, words, "middle", "font-weight:bold");
}

void svg_figure::xticks(const std::vector<double>& values, const std::vector<std::string>& labels)
{
    // Labels pair with values by index; axes() leaves a tick without a label blank.
    xtick_values_ = values;
    xtick_labels_ = labels;
}

void svg_figure::legend(const std::vector<svg_legend_entry>& entries)
{
    legend_ = entries;
}

std::string svg_figure::axes() const
{
    std::string out;
    const std::string frame = "stroke:#000;stroke-width:1;fill:none";
    // The frame of the plot area, unfilled, drawn after the body so it lies over the data.
    out += "<rect x=\"" + std::to_string(left_) + "\" y=\"" + std::to_string(top_) + "\" width=\"" +
           std::to_string(plotright() - left_) + "\" height=\"" + std::to_string(plotbottom() - top_) +
           "\" style=\"" + frame + "\"/>\n";
    std::vector<double> xs = xtick_values_;
    std::vector<std::string> xl = xtick_labels_;
    // Without ticks from xticks, the x axis gets the automatic ones with %g labels; the y axis
    // always gets automatic ticks.
    if (xs.empty()) {
        xs = x_.logarithmic ? logtickvalues(x_.low, x_.high) : lineartickvalues(x_.low, x_.high);
        for (const double v : xs)
            xl.push_back(ticklabel(v));
    }
    for (std::size_t i = 0; i < xs.size(); i++) {
        const double x = px(xs[i]);
        out += "<path d=\"M" + fixed(x, 1) + "," + std::to_string(plotbottom()) + "v5\" style=\"stroke:#000\"/>\n";
        out += "<text x=\"" + fixed(x, 1) + "\" y=\"" + std::to_string(plotbottom() + 17) +
               "\" text-anchor=\"middle\">" + escapexml(i < xl.size() ? xl[i] : "") + "</text>\n";
    }
    const std::vector<double> ys = y_.logarithmic ? logtickvalues(y_.low, y_.high) : lineartickvalues(y_.low, y_.high);
    for (const double v : ys) {
        const double y = py(v);
        out += "<path d=\"M" + std::to_string(left_ - 5) + "," + fixed(y, 1) + "h5\" style=\"stroke:#000\"/>\n";
        // Labels end 8 pixels left of the frame, moved down 4 pixels so they sit centred on their
        // tick for the 12px font.
        out += "<text x=\"" + std::to_string(left_ - 8) + "\" y=\"" + fixed(y + 4, 1) + "\" text-anchor=\"end\">" +
               escapexml(ticklabel(v)) + "</text>\n";
    }
    out += "<text x=\"" + std::to_string((left_ + plotright()) / 2) + "\" y=\"" + std::to_string(height_ - 8) +
           "\" text-anchor=\"middle\">" + escapexml(x_.label) + "</text>\n";
    const int middle = (top_ + plotbottom()) / 2;
    // The y label is rotated a quarter turn about its own point at x 14, so it reads upward along
    // the left edge.
    out += "<text x=\"14\" y=\"" + std::to_string(middle) + "\" text-anchor=\"middle\" transform=\"rotate(-90 14 " +
           std::to_string(middle) + ")\">" + escapexml(y_.label) + "</text>\n";
    return out;
}

std::string svg_figure::text() const
{
    // @SIZE@ holds the place of the size, which depends on how many rows the legend wraps into.
    std::string out = "<svg @SIZE@ role=\"img\" aria-label=\"" + escapexml(title_) +
                      "\" style=\"font:12px sans-serif\">\n<title>" + escapexml(title_) + "</title>\n";
    out += body_;
    out += axes();
    // The legend under the figure, its entries left to right, wrapped.
    int x = left_;
    int row = height_ + 6;
    for (const svg_legend_entry& entry : legend_) {
        // An estimated width: 44 pixels for the swatch and gap plus 7 per character. With width
        // 600, entries of 20 characters (184 pixels) start at x 62, 246 and 430; the third would
        // end at 614, so it wraps to the next row, 18 pixels lower.
        const int entry_width = 44 + static_cast<int>(entry.text.size()) * 7;
        // An entry first in its row is never wrapped, so one too wide for the figure still gets a
        // row of its own instead of looping.
        if (x > left_ && x + entry_width > width_) {
            x = left_;
            row += 18;
        }
        const int y = row + 12;
        if (entry.box)
            out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y - 9) +
                   "\" width=\"24\" height=\"10\" style=\"" + entry.style + "\"/>\n";
        else
            out += "<path d=\"M" + std::to_string(x) + "," + std::to_string(y - 4) + "h24\" fill=\"none\" style=\"" +
                   entry.style + "\"/>\n";
        if (!entry.marker.empty())
            out += "<circle cx=\"" + std::to_string(x + 12) + "\" cy=\"" + std::to_string(y - 4) +
                   "\" r=\"3.5\" style=\"stroke:#000;stroke-width:1.5;fill:" +
                   (entry.marker == "hollow" ? "#fff" : "#000") + "\"/>\n";
        out += "<text x=\"" + std::to_string(x + 30) + "\" y=\"" + std::to_string(y) + "\">" + escapexml(entry.text) +
               "</text>\n";
        x += entry_width;
    }
    // The figure grows to hold the legend: 22 pixels below the top of its last row.
    const int total_height = legend_.empty() ? height_ : row + 22;
    const std::string size = "width=\"" + std::to_string(width_) + "\" height=\"" + std::to_string(total_height) +
                             "\" viewBox=\"0 0 " + std::to_string(width_) + " " + std::to_string(total_height) + "\"";
    out.replace(out.find("@SIZE@"), 6, size);
    out += "</svg>\n";
    return out;
}

}  // namespace velmora
