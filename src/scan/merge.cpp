#include "scan/merge.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "scan/filelist.h"
#include "scan/sharechecks.h"
#include "scan/table.h"
#include "scan/tablefile.h"

namespace velmora {

namespace {

// A share's table with the recordings its rows hold: a run of rows with one
// file name each (a file listed twice in a row gives one run).
struct share_table {
    scan_table_file table;
    std::vector<std::string> files;
    std::vector<std::size_t> rows;  // of each run
};

// What the rows of every table have in common.
struct table_layout {
    std::size_t scale_column = 1;
    bool windowed = false;            // rows per recording vary with its windows
    std::vector<std::string> scales;  // of one set of rows, in order
};

// A block of the file list as the tables show it: consecutive repeats of a
// name as one run, with their count.
struct listed_runs {
    std::vector<std::string> files;
    std::vector<std::size_t> counts;
};

listed_runs runsof(const std::vector<std::string>& block)
{
    listed_runs runs;
    for (const std::string& file : block) {
        if (!runs.files.empty() && runs.files.back() == file) {
            runs.counts.back()++;
        } else {
            runs.files.push_back(file);
            runs.counts.push_back(1);
        }
    }
    return runs;
}

void complain(const std::string& problem)
{
    std::fprintf(stderr, "velmora-scan: %s\n", problem.c_str());
}

// The scales of the scan, in the order of its rows: a recording's rows
// repeat them, once per window with windows and once per listing of the
// recording without. Taken from the first recording in the first table that
// has rows, as the shortest sequence that repeats through its rows; without
// windows, when the rows divide evenly over the listed recordings, their
// count per recording settles a scale list that itself repeats (25,25).
table_layout layoutof(const std::vector<share_table>& shares, std::size_t listed)
{
    table_layout layout;
    const std::string& header = shares[0].table.header;
    layout.scale_column = static_cast<std::size_t>(std::max(1, columnindex(header, "scale_s")));
    layout.windowed = columnindex(header, "window_start_s") >= 0;
    std::vector<std::string> run;
    std::size_t rows = 0;
    for (const share_table& share : shares) {
        rows += share.table.rows.size();
        if (!run.empty() || share.table.rows.empty())
            continue;
        const std::string_view file = linefield(share.table.rows[0], 0);
        for (const std::string& row : share.table.rows) {
            if (linefield(row, 0) != file)
                break;
            run.emplace_back(linefield(row, layout.scale_column));
        }
    }
    std::size_t period = 1;
    for (; period < run.size(); period++) {
        bool repeats = run.size() % period == 0;
        for (std::size_t i = period; repeats && i < run.size(); i++)
            repeats = run[i] == run[i - period];
        if (repeats)
            break;
    }
    std::size_t count = period;
    if (!layout.windowed && listed > 0 && rows % listed == 0 && rows / listed % period == 0 &&
        rows / listed <= run.size())
        count = rows / listed;
    run.resize(std::min(count, run.size()));
    layout.scales = run;
    return layout;
}

// Splits a table's rows into runs of one recording, each a whole number of
// sets of the scales; false, with the reason, when they do not divide so.
bool splitbyrecording(share_table* share, const table_layout& layout, std::string* problem)
{
    const std::vector<std::string>& rows = share->table.rows;
    const std::size_t per = layout.scales.size();
    if (per == 0)
        return rows.empty();  // no table has a row
    for (std::size_t first = 0; first < rows.size();) {
        const std::string_view file = linefield(rows[first], 0);
        std::size_t end = first;
        while (end < rows.size() && linefield(rows[end], 0) == file)
            end++;
        for (std::size_t i = first; i < end; i++) {
            const std::string& scale = layout.scales[(i - first) % per];
            if (linefield(rows[i], layout.scale_column) != scale) {
                *problem = share->table.path + " line " + std::to_string(i + 2) + ": expected " + std::string(file) +
                           " at scale " + scale + ": the tables do not come from one scan with the same scales";
                return false;
            }
        }
        if ((end - first) % per != 0) {
            *problem = share->table.path + (end == rows.size() ? " is cut short: its last recording, " : ": ") +
                       std::string(file) + ", has " + std::to_string((end - first) % per) + " of the " +
                       std::to_string(per) + " rows of its last set of scales";
            return false;
        }
        share->files.emplace_back(file);
        share->rows.push_back(end - first);
        first = end;
    }
    return true;
}

// Whether the table holds exactly these listed recordings; without windows
// their rows are counted too.
bool holds(const share_table& share, const listed_runs& runs, const table_layout& layout)
{
    if (share.files != runs.files)
        return false;
    for (std::size_t i = 0; !layout.windowed && i < runs.counts.size(); i++)
        if (share.rows[i] != runs.counts[i] * layout.scales.size())
            return false;
    return true;
}

// How much of these listed recordings the table holds when it holds their
// beginning but not all of them (a share stopped early); 0 otherwise.
std::size_t heldpart(const share_table& share, const listed_runs& runs, const table_layout& layout)
{
    const std::size_t n = share.files.size();
    if (n > runs.files.size() || !std::equal(share.files.begin(), share.files.end(), runs.files.begin()))
        return 0;
    for (std::size_t i = 0; !layout.windowed && i + 1 < n; i++)
        if (share.rows[i] != runs.counts[i] * layout.scales.size())
            return 0;
    if (n == runs.files.size() &&
        (layout.windowed || n == 0 || share.rows[n - 1] >= runs.counts[n - 1] * layout.scales.size()))
        return 0;
    return n + 1;
}

// Whether one of the tables holds exactly these listed recordings.
bool holdsshare(const std::vector<share_table>& shares, const listed_runs& runs, const table_layout& layout)
{
    return std::any_of(shares.begin(), shares.end(), [&](const share_table& s) { return holds(s, runs, layout); });
}

// When the tables are not all of the shares of one run in as many shares as
// there are tables, but each is a different share of a run in more shares
// (one has no table among them), the number of shares of that run; else 0.
int missingshares(const std::vector<share_table>& shares, const std::vector<std::string>& listed,
                  const table_layout& layout)
{
    const int count = static_cast<int>(shares.size());
    bool all = true;
    for (int k = 1; all && k <= count; k++)
        all = holdsshare(shares, runsof(shareof(listed, k, count)), layout);
    if (all)
        return 0;
    for (int more = count + 1; more <= static_cast<int>(listed.size()); more++) {
        std::vector<listed_runs> blocks;
        for (int k = 1; k <= more; k++)
            blocks.push_back(runsof(shareof(listed, k, more)));
        std::vector<bool> used(static_cast<std::size_t>(more), false);
        bool fits = true;
        for (const share_table& share : shares) {
            bool found = false;
            for (int k = 0; k < more && !found; k++)
                if (!used[k] && holds(share, blocks[k], layout))
                    used[k] = found = true;
            fits = fits && found;
            if (!fits)
                break;
        }
        if (fits)
            return more;
    }
    return 0;
}

// The tables in the order of the file list: each table must hold the whole
// of one share of the list, and every share must have its table. Empty when
// that is not so; the problems are told.
std::vector<const share_table*> inlistorder(const std::vector<share_table>& shares, const std::string& files_from,
                                            const table_layout& layout)
{
    std::vector<std::string> listed = listedfiles(files_from);
    for (std::string& path : listed)
        path = scantablefile(path);
    const int count = static_cast<int>(shares.size());
    const auto sharename = [&](int k) {
        return "share " + std::to_string(k + 1) + "/" + std::to_string(count) + " of " + files_from;
    };

    std::vector<listed_runs> expected;
    for (int k = 0; k < count; k++)
        expected.push_back(runsof(shareof(listed, k + 1, count)));
    // Tables that are not the shares of this many may be those of a run in
    // more shares, one of which is missing.
    std::string alternative;
    if (const int more = missingshares(shares, listed, layout); more > 0) {
        std::string missing;
        int absent = 0;
        for (int k = 1; k <= more; k++)
            if (!holdsshare(shares, runsof(shareof(listed, k, more)), layout))
                missing += (absent++ == 0 ? "" : ", ") + std::to_string(k) + "/" + std::to_string(more);
        alternative = "the tables are shares of a --shard K/" + std::to_string(more) + " run over " + files_from +
                      ", but " +
                      (absent == 1 ? "share " + missing + " has no table here: run it again, or name its table"
                                   : "shares " + missing + " have no table here: run them again, or name their tables");
        complain(alternative);
    }
    const auto tell = [&](const std::string& problem) {
        complain(alternative.empty() ? problem
                                     : "or, if they are the " + std::to_string(count) + " shares of a --shard K/" +
                                           std::to_string(count) + " run: " + problem);
    };
    std::vector<const share_table*> byshare(shares.size(), nullptr);
    bool fine = true;
    for (const share_table& share : shares) {
        std::optional<int> exact;
        std::optional<int> taken;
        std::optional<int> started;
        for (int k = 0; k < count; k++) {
            if (holds(share, expected[k], layout)) {
                if (byshare[k] == nullptr) {
                    exact = k;
                    break;
                }
                taken = k;
            } else if (!started && heldpart(share, expected[k], layout) > 0) {
                started = k;
            }
        }
        if (exact) {
            byshare[*exact] = &share;
            continue;
        }
        fine = false;
        if (taken) {
            tell(share.table.path + " repeats " + sharename(*taken) + ", already given as " +
                 byshare[*taken]->table.path);
        } else if (started && share.files.empty()) {
            tell(share.table.path + " is cut short: it holds only the header (was its share stopped before "
                                    "its first recording was done?)");
        } else if (started) {
            const listed_runs& runs = expected[*started];
            const std::size_t n = share.files.size();
            std::string held = "it holds " + std::to_string(n) + " of the " + std::to_string(runs.files.size()) +
                               " recordings of " + sharename(*started) + ", up to " + share.files.back();
            if (n == runs.files.size())
                held = "its last recording, " + share.files.back() + ", has " + std::to_string(share.rows.back()) +
                       " of its " + std::to_string(runs.counts.back() * layout.scales.size()) + " rows";
            tell(share.table.path + " is cut short: " + held);
        } else {
            tell(share.table.path + " is not one of the " + std::to_string(count) + " shares of " + files_from +
                 ": give the tables of every share of one --shard K/" + std::to_string(count) +
                 " run over that list, each once");
        }
    }
    if (!fine)
        return {};
    return byshare;
}

}  // namespace

int mergetables(const std::vector<std::string>& paths, const std::string& files_from)
{
    std::vector<share_table> shares(paths.size());
    bool fine = true;
    for (std::size_t i = 0; i < paths.size(); i++) {
        std::string problem;
        if (!readscantable(paths[i], &shares[i].table, &problem)) {
            complain(problem);
            fine = false;
        }
    }
    std::vector<const scan_table_file*> tables;
    for (const share_table& share : shares)
        tables.push_back(&share.table);
    if (!fine || !madealike(tables))
        return 2;
    for (std::size_t i = 1; i < paths.size(); i++) {
        if (shares[i].table.header != shares[0].table.header) {
            complain(paths[i] + " has another header than " + paths[0] +
                     ": tables of scans with other columns cannot be merged");
            fine = false;
        }
    }
    if (!fine || (files_from.empty() && !eachgivenonce(tables)))
        return 2;

    const std::size_t listed = files_from.empty() ? 0 : listedfiles(files_from).size();
    const table_layout layout = layoutof(shares, listed);
    for (share_table& share : shares) {
        std::string problem;
        if (!splitbyrecording(&share, layout, &problem)) {
            complain(problem);
            fine = false;
        }
    }
    if (!fine)
        return 2;

    std::vector<const share_table*> order;
    if (files_from.empty()) {
        for (const share_table& share : shares)
            order.push_back(&share);
    } else {
        order = inlistorder(shares, files_from, layout);
        if (order.empty())
            return 2;
    }

    const int status_column = columnindex(shares[0].table.header, "status");
    bool written = std::fprintf(stdout, "%s\n", shares[0].table.header.c_str()) >= 0;
    long rows = 0;
    long failed = 0;
    std::string failing;
    for (const share_table* share : order) {
        long share_failed = 0;
        for (const std::string& row : share->table.rows) {
            written = std::fprintf(stdout, "%s\n", row.c_str()) >= 0 && written;
            if (status_column >= 0)
                share_failed += linefield(row, static_cast<std::size_t>(status_column)) == "error";
        }
        rows += static_cast<long>(share->table.rows.size());
        failed += share_failed;
        if (share_failed > 0)
            failing += (failing.empty() ? "" : ", ") + share->table.path;
    }
    written = std::fflush(stdout) == 0 && written;
    if (!written) {
        complain("cannot write the merged table to standard output");
        return 1;
    }
    std::fprintf(stderr, "velmora-scan: merged %zu tables: %ld rows, ", order.size(), rows);
    if (failed == 0)
        std::fprintf(stderr, "all ok\n");
    else
        std::fprintf(stderr, "%ld with status error (from %s)\n", failed, failing.c_str());
    return failed == 0 ? 0 : 1;
}

}  // namespace velmora
