// velmora-scan --merge: the tables of a cohort's shares, run apart, merged
// into the table one process writes; tables that cannot make it are named.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "scan/scanrun.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::make_temp_dir;
using testing::process_result;
using testing::read_text;
using testing::run_program;
using testing::runscan;
using testing::default_settings;
using testing::write_text;

// A directory with copies of the example recording as a.txt ... e.txt.
std::string cohortdir()
{
    const std::string dir = make_temp_dir();
    const std::string excerpt = read_text(std::string(VELMORA_EXAMPLES) + "/nsr047_excerpt.txt");
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        write_text(dir + "/" + name, excerpt);
    return dir;
}

// Runs every share of the list as its own process into share<K>.tsv and
// returns the tables' names, last share first.
std::vector<std::string> runshares(const std::string& dir, const std::string& scales, int shares,
                                   const std::vector<std::string>& options = {})
{
    std::vector<std::string> tables;
    for (int k = 1; k <= shares; k++) {
        const std::string name = "share" + std::to_string(k) + ".tsv";
        std::vector<std::string> args{"-j", "1", "--scales", scales, "--files-from", "list", "--shard",
                                      std::to_string(k) + "/" + std::to_string(shares)};
        args.insert(args.end(), options.begin(), options.end());
        const process_result share = runscan(args, dir);
        EXPECT_NE(share.status, 2) << share.err;
        write_text(dir + "/" + name, share.out);
        tables.insert(tables.begin(), name);
    }
    return tables;
}

struct merge_case {
    std::string list;
    std::string scales;
    int shares;
    std::vector<std::string> options;
};

// Whatever the order the tables are named in, the merge is the table of
// one process over the list: with failing files, a file listed twice in a
// row (and a scale list that repeats), more shares than files, and windows
// in time (rows per recording as many as its windows).
TEST(ScanMerge, SharesMakeTheSingleProcessTable)
{
    const std::vector<merge_case> cases{
        {"a.txt\nb.txt\nc.txt\nd.txt\nabsent.txt\ne.txt\n", "25,630,1000", 3, {}},
        {"c.txt\nc.txt\nb.txt\nc.txt\na.txt\n", "25,630", 2, {}},
        {"c.txt\nc.txt\nb.txt\n", "25,25", 2, {}},
        {"a.txt\nb.txt\n", "25", 4, {}},
        {"b.txt\n", "100", 1, {}},
        {"a.txt\na.txt\n", "25", 2, {}},  // two shares with the same rows, told apart by the list
        {"a.txt\nabsent.txt\nc.txt\nc.txt\nb.txt\n", "25,100", 3, {"--window", "600"}},
        {"a.txt\nb.txt\nc.txt\n", "25", 2, {"--window", "300", "--window-step", "200"}},
    };
    for (const merge_case& c : cases) {
        const std::string dir = cohortdir();
        write_text(dir + "/list", c.list);
        std::vector<std::string> scan{"--scales", c.scales, "--files-from", "list"};
        scan.insert(scan.end(), c.options.begin(), c.options.end());
        const process_result whole = runscan(scan, dir);
        std::vector<std::string> args{"--merge", "--files-from", "list"};
        const std::vector<std::string> tables = runshares(dir, c.scales, c.shares, c.options);
        args.insert(args.end(), tables.begin(), tables.end());
        const process_result merged = runscan(args, dir);
        EXPECT_EQ(merged.out, whole.out) << c.list;
        EXPECT_EQ(merged.status, whole.status) << merged.err;
        EXPECT_NE(merged.err.find("merged " + std::to_string(c.shares) + " tables"), std::string::npos) << merged.err;
    }
}

// Without a list the rows follow the tables as named; a table's error rows
// are kept, and the note names where they came from.
TEST(ScanMerge, WithoutAListTheTablesOrderTheRows)
{
    const std::string dir = cohortdir();
    write_text(dir + "/list", "a.txt\nabsent.txt\nb.txt\n");
    const std::vector<std::string> tables = runshares(dir, "25,630", 2);  // share2.tsv, share1.tsv
    const process_result merged = runscan({"--merge", tables[0], tables[1]}, dir);
    const std::string share1 = read_text(dir + "/share1.tsv");
    const std::string share2 = read_text(dir + "/share2.tsv");
    EXPECT_EQ(merged.out, share2 + share1.substr(share1.find('\n') + 1));
    EXPECT_EQ(merged.status, 1);
    EXPECT_NE(merged.err.find("merged 2 tables: 6 rows, 2 with status error (from share2.tsv)"), std::string::npos)
        << merged.err;
}

struct broken_case {
    std::string what;
    std::optional<std::string> share2;  // share2.tsv's content in this case, if changed
    std::vector<std::string> tables;
    std::string message;
};

// A table that cannot take its place in the merge is named, and nothing is
// written: the user runs its share again.
TEST(ScanMerge, TablesThatCannotMakeTheTableAreNamed)
{
    const std::string dir = cohortdir();
    write_text(dir + "/list", "a.txt\nb.txt\nc.txt\nd.txt\ne.txt\n");
    runshares(dir, "25,630", 3);  // a; b and c; d and e: two rows each
    const std::string share2 = read_text(dir + "/share2.tsv");
    const auto withoutlines = [&](int lines) {
        std::size_t end = share2.size() - 1;
        for (int i = 0; i < lines; i++)
            end = share2.rfind('\n', end - 1);
        return share2.substr(0, end + 1);
    };
    write_text(dir + "/scales.tsv", runscan({"--scales", "25,100", "a.txt"}, dir).out);
    write_text(dir + "/order.tsv", runscan({"--scales", "25,630", "c.txt", "b.txt"}, dir).out);
    const std::vector<std::string> all{"share1.tsv", "share2.tsv", "share3.tsv"};

    const std::vector<broken_case> cases{
        {"no line end", share2.substr(0, share2.size() - 1), all,
         "share2.tsv is cut short: its last line has no line end"},
        {"rows missing", withoutlines(1), all, "share2.tsv is cut short: its last recording, c.txt, has 1 of the 2 rows of its last set of scales"},
        // [a] [b] [d e] could also be shares 1, 2 and 4 of four: both are told.
        {"recordings missing", withoutlines(2), all,
         "share2.tsv is cut short: it holds 1 of the 2 recordings of share 2/3 of list, up to b.txt"},
        {"rows of another file",
         share2 + "a.txt\t25\t\t\t\t\t\t\terror\t\tx\t" + default_settings + "\na.txt\t630\t\t\t\t\t\t\terror\t\tx\t" +
             default_settings + "\n",
         all,
         "share2.tsv is not one of the 3 shares of list"},
        {"only the header", withoutlines(4), all, "share2.tsv is cut short: it holds only the header"},
        {"another header", "file\tscale_s\textra\tsettings\n", all, "share2.tsv has another header than share1.tsv"},
        {"other scales", {}, {"share1.tsv", "scales.tsv", "share3.tsv"}, "scales.tsv line 3: expected a.txt at scale 630"},
        {"not a table", "a.txt\n", all, "share2.tsv is not a velmora-scan table"},
        {"empty", "", all, "share2.tsv is empty"},
        {"absent", {}, {"share1.tsv", "absent.tsv", "share3.tsv"}, "cannot read the table absent.tsv"},
        {"a share missing", {}, {"share3.tsv", "share1.tsv"},
         "the tables are shares of a --shard K/3 run over list, but share 2/3 has no table here"},
        {"a share twice", {}, {"share2.tsv", "share1.tsv", "share2.tsv"},
         "share2.tsv repeats share 2/3 of list, already given as share2.tsv"},
        {"another order", {}, {"share1.tsv", "order.tsv", "share3.tsv"}, "order.tsv is not one of the 3 shares of list"},
    };
    for (const broken_case& c : cases) {
        write_text(dir + "/share2.tsv", c.share2.value_or(share2));
        std::vector<std::string> args{"--merge", "--files-from", "list"};
        args.insert(args.end(), c.tables.begin(), c.tables.end());
        const process_result merged = runscan(args, dir);
        EXPECT_EQ(merged.status, 2) << c.what;
        EXPECT_EQ(merged.out, "") << c.what;
        EXPECT_NE(merged.err.find(c.message), std::string::npos) << c.what << "\n" << merged.err;
    }
}

// The table without its last column, as a velmora-scan before the settings
// column wrote it.
std::string withoutsettings(const std::string& table)
{
    std::string old;
    for (const std::string& line : velmora::testing::text_lines(table))
        old += line.substr(0, line.rfind('\t')) + "\n";
    return old;
}

struct refused_case {
    std::string what;
    std::vector<std::string> args;
    std::vector<std::string> messages;
};

// Shares are merged only when their tables say they were made alike, and
// each is given once: a share run with other options, a table without the
// settings column (which cannot be checked), a table named twice or a copy
// of it under another name are named, and nothing is written.
TEST(ScanMerge, SharesMadeOtherwiseOrGivenTwiceAreRefused)
{
    const std::string dir = cohortdir();
    write_text(dir + "/list", "a.txt\nb.txt\nc.txt\n");
    runshares(dir, "25,630", 3);
    const std::string share2 = read_text(dir + "/share2.tsv");
    write_text(dir + "/copy.tsv", read_text(dir + "/share1.tsv"));
    write_text(dir + "/order2.tsv",
               runscan({"-d", "1", "--scales", "25,630", "--files-from", "list", "--shard", "2/3"}, dir).out);
    write_text(dir + "/clean2.tsv",
               runscan({"--clean", "--scales", "25,630", "--files-from", "list", "--shard", "2/3"}, dir).out);
    write_text(dir + "/old2.tsv", withoutsettings(share2));
    std::string edited = share2;
    edited.replace(edited.rfind("d=2"), 3, "d=3");
    write_text(dir + "/edited2.tsv", edited);

    const std::vector<refused_case> cases{
        {"another order", {"share1.tsv", "order2.tsv", "share3.tsv"},
         {"order2.tsv was made with other settings than share1.tsv (d=1 where share1.tsv has d=2)"}},
        {"cleaned", {"--files-from", "list", "share1.tsv", "clean2.tsv", "share3.tsv"},
         {"clean2.tsv was made with other settings than share1.tsv (clean=on where share1.tsv has clean=off, "
          "offset_factor=3 where share1.tsv has no offset_factor"}},
        {"edited row", {"share1.tsv", "edited2.tsv", "share3.tsv"},
         {"edited2.tsv line 3 was made with other settings than share1.tsv (d=3 where share1.tsv has d=2)"}},
        {"no settings column", {"--files-from", "list", "share1.tsv", "old2.tsv", "share3.tsv"},
         {"old2.tsv has no settings column, so whether its share was made with the same settings as the others "
          "cannot be checked (it comes from an older velmora-scan): run its share again with this velmora-scan"}},
        {"a table twice", {"share1.tsv", "share1.tsv", "share3.tsv"}, {"share1.tsv is given twice; name each"}},
        {"a copy", {"share1.tsv", "share2.tsv", "share3.tsv", "copy.tsv"},
         {"copy.tsv holds the same rows as share1.tsv: one share's table given twice"}},
        {"a copy with the list", {"--files-from", "list", "share1.tsv", "copy.tsv", "share3.tsv"},
         {"copy.tsv repeats share 1/3 of list, already given as share1.tsv"}},
    };
    for (const refused_case& c : cases) {
        std::vector<std::string> args{"--merge"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const process_result merged = runscan(args, dir);
        EXPECT_EQ(merged.status, 2) << c.what;
        EXPECT_EQ(merged.out, "") << c.what;
        for (const std::string& message : c.messages)
            EXPECT_NE(merged.err.find(message), std::string::npos) << c.what << "\n" << merged.err;
    }
    // The merged table keeps the column.
    const process_result merged = runscan({"--merge", "share1.tsv", "share2.tsv", "share3.tsv"}, dir);
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, runscan({"--scales", "25,630", "--files-from", "list"}, dir).out);
}

TEST(ScanMerge, CommandLine)
{
    const std::string dir = make_temp_dir();
    const std::vector<std::pair<std::vector<std::string>, std::string>> unusable{
        {{"--merge"}, "--merge needs the tables to merge"},
        {{"--merge", "--scales", "25", "t.tsv"}, "--merge takes only --files-from and the tables, not --scales"},
        {{"-t", "0.5", "--merge", "t.tsv"}, "--merge takes only --files-from and the tables, not -t"},
        {{"--merge", "--files-from", "-", "t.tsv"}, "--merge reads the file list from a file"},
        {{"--merge", "--files-from", "absent", "t.tsv"}, "cannot read the file list absent"},
    };
    for (const auto& [args, message] : unusable) {
        write_text(dir + "/t.tsv", "file\tscale_s\tstatus\tsettings\n");
        const process_result run = runscan(args, dir);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_NE(runscan({"--help"}, dir).out.find("velmora-scan --merge [--files-from LIST] TABLE..."), std::string::npos);
}

}  // namespace
}  // namespace velmora
