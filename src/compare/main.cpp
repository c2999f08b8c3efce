// velmora-compare: the statistics of groups of recordings across scales,
// from velmora-scan tables.
#include <cstdio>

#include "compare/compare_error.h"
#include "compare/comparison.h"
#include "compare/options.h"
#include "compare/output.h"
#include "compare/scantables.h"
#include "compare/tablefiles.h"

namespace {

using namespace velmora;

// "-" is shown as "standard input" in messages, while the path itself is still passed unchanged to
// readtablefile.
std::string shownname(const std::string& path)
{
    return path == "-" ? "standard input" : path;
}

comparison_result compare(const compare_options& options)
{
    const compare_settings& settings = options.settings;
    // Paired mode reads exactly two tables into separate measured tables; the options parser has
    // already checked that two were given.
    if (settings.paired) {
        measured_table first, second;
        readmeasuredtable(shownname(options.tables[0]), readtablefile(options.tables[0]), settings.measure, &first);
        readmeasuredtable(shownname(options.tables[1]), readtablefile(options.tables[1]), settings.measure, &second);
        return comparepairs(first, second, settings);
    }
    measured_table cohort;
    // Every table is read into one cohort, so a cohort split across several files is compared as a
    // single table.
    for (const std::string& path : options.tables)
        readmeasuredtable(shownname(path), readtablefile(path), settings.measure, &cohort);
    return comparegroups(cohort, settings);
}

}  // namespace

int main(int argc, char** argv)
{
    // parsecompareoptions exits on its own for an unusable command line, so it stays outside the
    // try.
    const compare_options options = parsecompareoptions(argc, argv);
    comparison_result result;
    // Only compare_error is caught here; it exits with status 1 before anything is written to
    // standard output.
    try {
        result = compare(options);
    } catch (const compare_error& e) {
        std::fprintf(stderr, "velmora-compare: %s\n", e.what());
        return 1;
    }
    for (const std::string& notice : result.notices)
        std::fprintf(stderr, "velmora-compare: %s\n", notice.c_str());

    const std::string table = options.format == output_format::tsv
                                  ? tsvtable(result.rows)
                                  : papertable(result.rows, options.format, options.settings.level,
                                               options.settings.adjust);
    // A short write or a failed flush gives status 1 even when every row was computed.
    if (std::fwrite(table.data(), 1, table.size(), stdout) != table.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velmora-compare: cannot write the table to standard output\n");
        return 1;
    }
    // An incomplete result still writes the whole table and then exits with 1.
    return result.incomplete ? 1 : 0;
}
