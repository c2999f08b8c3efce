#pragma once

// A small writer of SVG figures for the report's pages: one plot area with
// its axes, ticks and labels, drawn in the data's coordinates. The figure is
// text to put inline in a page; it needs no script and fetches nothing.

#include <string>
#include <utility>
#include <vector>

namespace velmora {

struct svg_axis {
    double low = 0.0;
    double high = 1.0;
    bool logarithmic = false;
    std::string label;
};

struct svg_point {
    double x = 0.0;
    double y = 0.0;
};

struct svg_legend_entry {
    svg_legend_entry(std::string text_, std::string style_, bool box_ = false, std::string marker_ = "")
        : text(std::move(text_)), style(std::move(style_)), box(box_), marker(std::move(marker_))
    {
    }
    std::string text;
    std::string style;  // the style of a short line (or a box when box is set) drawn before the text
    bool box = false;
    std::string marker; // "", "filled" or "hollow": a point drawn on the line
};

class svg_figure {
public:
    // A figure of width x height pixels whose plot area leaves room for the
    // axes' labels; title names the figure for screen readers.
    svg_figure(int width, int height, svg_axis x, svg_axis y, std::string title);

    // Pixel positions of data coordinates (clamped to the plot area).
    double px(double x) const;
    double py(double y) const;

    // A line through the points, in their order; points that are not finite
    // break it.
    void line(const std::vector<svg_point>& points, const std::string& style);
    // A closed area between the lower and upper lines, over the same x.
    void band(const std::vector<svg_point>& lower, const std::vector<svg_point>& upper, const std::string& style);
    // A rectangle in data coordinates.
    void rectangle(double x0, double x1, double y0, double y1, const std::string& style);
    // A point: filled, or hollow (white inside) for a value not to be taken
    // as measured.
    void marker(double x, double y, bool hollow, const std::string& colour);
    // Raw SVG path data in pixels, for dense drawings (an envelope).
    void path(const std::string& data, const std::string& style);
    // Text at data coordinates; anchor start, middle or end.
    void text(double x, double y, const std::string& words, const std::string& anchor = "middle",
              const std::string& style = "");
    // Text at pixel coordinates.
    void pixeltext(double x, double y, const std::string& words, const std::string& anchor = "middle",
                   const std::string& style = "");
    // A heading above the plot area; before anything is drawn.
    void heading(const std::string& words);
    // Ticks on the x axis at these values with these labels, in place of the
    // automatic ones.
    void xticks(const std::vector<double>& values, const std::vector<std::string>& labels);
    void legend(const std::vector<svg_legend_entry>& entries);

    // The whole figure as an <svg> element.
    std::string text() const;

    int plotleft() const { return left_; }
    int plotright() const { return width_ - right_; }
    int plottop() const { return top_; }
    int plotbottom() const { return height_ - bottom_; }

private:
    double scaled(const svg_axis& axis, double value) const;
    std::string axes() const;

    int width_;
    int height_;
    int left_ = 62, right_ = 16, top_ = 12, bottom_ = 46;
    svg_axis x_, y_;
    std::string title_;
    std::string body_;
    std::vector<double> xtick_values_;
    std::vector<std::string> xtick_labels_;
    std::vector<svg_legend_entry> legend_;
};

// Text safe inside XML and HTML: & < > " ' escaped.
std::string escapexml(const std::string& text);

// A number with the given decimals, for labels.
std::string fixed(double value, int decimals);

}  // namespace velmora
