/*
 * Turns comparison rows into text. tsvtable writes every column of every row tab-separated.
 * papertable picks a paired or a grouped layout and builds it through paper_writer, which escapes
 * each cell for Markdown or LaTeX and joins the cells into rows. Numbers pass through formatted,
 * which prints NaN as "nan" whatever format is asked for, and through significant, summarycell,
 * intervalcell and pcell for the paper cells. groupstable reads the rows twice: once to find the
 * scales, groups and sizes for the header, and once per scale to fill that scale's line.
 */
#include "compare/output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "fastio/shortest.h"

namespace velmora {

namespace {

// An absent value leaves the field empty, which tsvtable uses for a column that does not apply to
// the row.
void appendnumber(std::string& line, const std::optional<double>& value)
{
    if (value)
        appendshortest(line, *value);
}

void appendcount(std::string& line, const std::optional<long long>& value)
{
    if (value)
        line += std::to_string(*value);
}

// NaN skips the format, so every NaN reads the same; a result longer than 63 characters is cut
// short by snprintf.
std::string formatted(const char* format, double value)
{
    if (std::isnan(value))
        return "nan";
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Three significant digits, without an exponent for the values lambda
// and its excess take.
std::string significant(double value)
{
    // The # flag keeps trailing zeros, so 0.5 prints as 0.500 and 12 as 12.0; from 1000 up %g
    // switches to an exponent, as 1234 gives 1.23e+03.
    return formatted("%#.3g", value);
}

class paper_writer {
public:
    paper_writer(output_format format) : format_(format) {}

    // Outside LaTeX only the bar is escaped, since a bare bar would split a Markdown cell in two.
    std::string text(const std::string& plain) const
    {
        std::string out;
        if (format_ != output_format::latex) {
            for (char c : plain)
                out += c == '|' ? std::string("\\|") : std::string(1, c);
            return out;
        }
        for (char c : plain) {
            switch (c) {
            case '_': case '%': case '&': case '#': case '$': case '{': case '}': out += '\\'; out += c; break;
            case '~': out += "\\textasciitilde{}"; break;
            case '^': out += "\\textasciicircum{}"; break;
            case '\\': out += "\\textbackslash{}"; break;
            // The less-than sign is set in math mode, so the p cell "<0.001" prints as a less-than
            // sign.
            case '<': out += "$<$"; break;
            default: out += c;
            }
        }
        return out;
    }

    // Markdown gives "| a | b |" and LaTeX gives "a & b" with the LaTeX row end; both end with a
    // newline.
    std::string line(const std::vector<std::string>& cells) const
    {
        std::string out = format_ == output_format::markdown ? "|" : "";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (format_ == output_format::markdown)
                out += " " + cells[i] + " |";
            else
                out += (i > 0 ? " & " : "") + cells[i];
        }
        return out + (format_ == output_format::latex ? " \\\\\n" : "\n");
    }

    // The first column holds the scale, so it is right-aligned (---: in Markdown, r in LaTeX) and
    // the rest left; both callers pass at least the scale heading, so header.size() - 1 does not
    // wrap.
    std::string begin(const std::vector<std::string>& header) const
    {
        if (format_ == output_format::markdown) {
            std::string rule = "|";
            for (std::size_t i = 0; i < header.size(); ++i)
                rule += i == 0 ? " ---: |" : " --- |";
            return line(header) + rule + "\n";
        }
        return "\\begin{tabular}{r" + std::string(header.size() - 1, 'l') + "}\n\\hline\n" + line(header) +
               "\\hline\n";
    }

    // A Markdown table needs no closing lines, so only LaTeX gets them.
    std::string end() const { return format_ == output_format::latex ? "\\hline\n\\end{tabular}\n" : ""; }

private:
    output_format format_;
};

std::string summarycell(double median, double q1, double q3)
{
    return significant(median) + " [" + significant(q1) + ", " + significant(q3) + "]";
}

std::string intervalcell(const comparison_row& row)
{
    if (!row.auc || std::isnan(*row.auc))
        return "nan";
    // Two decimals: an AUC of 0.734 with bounds 0.612 and 0.851 gives "0.73 [0.61, 0.85]"; the
    // bounds are read whenever the AUC is present.
    return formatted("%.2f", *row.auc) + " [" + formatted("%.2f", *row.auc_low) + ", " +
           formatted("%.2f", *row.auc_high) + "]";
}

std::string pcell(const std::optional<double>& p)
{
    if (!p || std::isnan(*p))
        return "nan";
    // Three decimals, so 0.0456 gives 0.046; anything below 0.001 is shown only as a bound.
    return *p < 0.001 ? "<0.001" : formatted("%.3f", *p);
}

std::string percent(double level)
{
    // A level of 0.95 gives "95%".
    return formatted("%g", 100 * level) + "%";
}

// A group's size: in the header when the same at every scale, else in each cell.
struct group_sizes {
    std::map<std::string, std::set<long long>> sizes;
    // Each group's set gathers its n from every scale, so one element means the size never
    // changed; at() throws for a group never recorded, and groups taken from the same rows always
    // are.
    bool constant(const std::string& group) const { return sizes.at(group).size() == 1; }
    std::string header(const std::string& group) const
    {
        return constant(group) ? group + " (n = " + std::to_string(*sizes.at(group).begin()) + ")" : group;
    }
    std::string cell(const std::string& group, long long n, std::string text) const
    {
        return constant(group) ? text : text + " (n = " + std::to_string(n) + ")";
    }
};

// Writes one line per scale, in ascending order because scales is a std::set. Each line holds the
// scale, each group's summary, an AUC and p pair for each group against the reference and, when
// any row is Kruskal-Wallis, that p last. The cells line up with the header only when every scale
// lists the same groups in the same order.
std::string groupstable(const std::vector<comparison_row>& rows, const paper_writer& out, double level,
                        adjustment adjust)
{
    // The groups in their order, the reference first.
    std::vector<std::string> groups;
    group_sizes sizes;
    std::set<double> scales;
    bool kruskal = false;
    for (const comparison_row& row : rows) {
        scales.insert(row.scale_s);
        // A Kruskal-Wallis row tests all groups at once, so it adds a column but no group or size.
        if (row.test == "kruskal-wallis") {
            kruskal = true;
            continue;
        }
        if (groups.empty())
            groups.push_back(row.reference);
        groups.push_back(row.group);
        sizes.sizes[row.group].insert(*row.n);
        sizes.sizes[row.reference].insert(*row.n_ref);
    }
    // Groups repeat once per scale, so duplicates are dropped keeping first appearance: reference
    // A with B and C at two scales gives A, B, C, B, C and then A, B, C.
    std::vector<std::string> unique;
    for (const std::string& g : groups)
        if (std::find(unique.begin(), unique.end(), g) == unique.end())
            unique.push_back(g);
    groups = unique;

    const std::string p_label = adjust == adjustment::none ? "p" : std::string("p (") + adjustmentname(adjust) + ")";
    std::vector<std::string> header = {"scale (s)"};
    for (const std::string& g : groups)
        header.push_back(out.text(sizes.header(g) + ", median [IQR]"));
    for (std::size_t g = 1; g < groups.size(); ++g) {
        const std::string versus = " " + groups[g] + " vs " + groups[0];
        header.push_back(out.text("AUC" + versus + " [" + percent(level) + " CI]"));
        // With one group against the reference the p needs no group name; with more, each p column
        // names its group.
        header.push_back(out.text(p_label + (groups.size() > 2 ? " " + groups[g] : "")));
    }
    if (kruskal)
        header.push_back(out.text("Kruskal-Wallis " + p_label));

    std::string table = out.begin(header);
    for (double scale : scales) {
        std::vector<std::string> cells = {out.text(shortest(scale))};
        std::vector<std::string> effects;
        // Stays empty when a scale has no Kruskal-Wallis row, so the column still gets a cell.
        std::string kruskal_cell = "";
        bool reference_done = false;
        std::vector<std::string> group_cells;
        for (const comparison_row& row : rows) {
            if (row.scale_s != scale)
                continue;
            if (row.test == "kruskal-wallis") {
                kruskal_cell = out.text(pcell(row.p_adjusted));
                continue;
            }
            // The reference summary is taken from the first pairwise row at this scale.
            if (!reference_done) {
                cells.push_back(out.text(sizes.cell(row.reference, *row.n_ref,
                                                    summarycell(*row.median_ref, *row.q1_ref, *row.q3_ref))));
                reference_done = true;
            }
            group_cells.push_back(out.text(sizes.cell(row.group, *row.n, summarycell(*row.median, *row.q1, *row.q3))));
            effects.push_back(out.text(intervalcell(row)));
            effects.push_back(out.text(pcell(row.p_adjusted)));
        }
        // All group summaries come before all AUC and p pairs, matching the header order.
        cells.insert(cells.end(), group_cells.begin(), group_cells.end());
        cells.insert(cells.end(), effects.begin(), effects.end());
        if (kruskal)
            cells.push_back(kruskal_cell);
        table += out.line(cells);
    }
    return table + out.end();
}

std::string pairstable(const std::vector<comparison_row>& rows, const paper_writer& out, double level,
                       adjustment adjust)
{
    const std::string p_label = adjust == adjustment::none ? "p" : std::string("p (") + adjustmentname(adjust) + ")";
    std::string table = out.begin({"scale (s)", "group", "n", out.text("first, median [IQR]"),
                                   out.text("second, median [IQR]"),
                                   out.text("shift [" + percent(level) + " CI]"), out.text(p_label)});
    // One line per row, in the order the rows come, with no regrouping by scale.
    for (const comparison_row& row : rows) {
        const std::string shift = !row.shift || std::isnan(*row.shift)
                                      ? "nan"
                                      : significant(*row.shift) + " [" + significant(*row.shift_low) + ", " +
                                            significant(*row.shift_high) + "]";
        table += out.line({out.text(shortest(row.scale_s)), out.text(row.group), std::to_string(*row.n),
                           out.text(summarycell(*row.median, *row.q1, *row.q3)),
                           out.text(summarycell(*row.median_ref, *row.q1_ref, *row.q3_ref)), out.text(shift),
                           out.text(pcell(row.p_adjusted))});
    }
    return table + out.end();
}

}  // namespace

// For an unknown name it returns false and leaves *format as it was.
bool parseoutputformat(const std::string& text, output_format* format)
{
    if (text == "tsv")
        *format = output_format::tsv;
    else if (text == "markdown")
        *format = output_format::markdown;
    else if (text == "latex")
        *format = output_format::latex;
    else
        return false;
    return true;
}

// The fields are written in a fixed order that must match the names comparisoncolumns() gives for
// the header line.
std::string tsvtable(const std::vector<comparison_row>& rows)
{
    std::string text;
    const std::vector<std::string>& names = comparisoncolumns();
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i > 0 ? "\t" : "") + names[i];
    text += '\n';
    for (const comparison_row& row : rows) {
        std::string line = row.test + '\t' + row.group + '\t' + row.reference + '\t';
        appendshortest(line, row.scale_s);
        line += '\t' + row.measure + '\t';
        appendcount(line, row.n);
        line += '\t';
        appendcount(line, row.n_ref);
        // Pointers to the members let one loop write the six quartile fields; an absent value
        // still gets its tab, so the columns stay aligned.
        for (const auto* value : {&row.median, &row.q1, &row.q3, &row.median_ref, &row.q1_ref, &row.q3_ref}) {
            line += '\t';
            appendnumber(line, *value);
        }
        // n_flagged is always written, even when it is 0.
        line += '\t' + std::to_string(row.n_flagged) + '\t';
        appendnumber(line, row.statistic);
        line += '\t';
        if (row.df)
            line += std::to_string(*row.df);
        line += '\t';
        appendnumber(line, row.p);
        line += '\t' + row.p_method + '\t';
        appendnumber(line, row.p_adjusted);
        for (const auto* value : {&row.auc, &row.auc_low, &row.auc_high, &row.delta, &row.delta_low, &row.delta_high,
                                  &row.shift, &row.shift_low, &row.shift_high}) {
            line += '\t';
            appendnumber(line, *value);
        }
        line += '\t' + row.note + '\n';
        text += line;
    }
    return text;
}

std::string papertable(const std::vector<comparison_row>& rows, output_format format, double level,
                       adjustment adjust)
{
    const paper_writer out(format);
    // The layout follows the first row's test: signed-rank means paired data. An empty list goes
    // to groupstable, which then writes only the scale heading.
    if (!rows.empty() && rows.front().test == "signed-rank")
        return pairstable(rows, out, level, adjust);
    return groupstable(rows, out, level, adjust);
}

}  // namespace velmora
