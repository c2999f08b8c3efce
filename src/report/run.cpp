/*
 * Runs velmora-report's output: the cohort's file list and this shard's share, the rows of a
 * --table when one is given, then writereport, which analyses the share's recordings on a pool of
 * worker threads and writes each recording's page (and PDF) as soon as it is done. After the pool
 * joins, it writes the through-the-day and cleaning-sensitivity tables for the share, and, only
 * when not sharded, report.tsv, the group comparison and index.html. The workers share an atomic
 * next index, the entries vector (each slot filled by one worker), a failed-files counter and a
 * mutex that keeps notes whole on standard error. writereport writes into options.directory and
 * does not make it; makereportdirectory does.
 */
#include "report/run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "fastio/safeoutput.h"
#include "fastio/shortest.h"
#include "numeric/enginethreads.h"
#include "report/cohortcomparison.h"
#include "report/pages.h"
#include "report/pdf.h"
#include "report/quality.h"
#include "report/recordingreport.h"
#include "report/tablerows.h"
#include "scan/filelist.h"
#include "scan/settingstext.h"
#include "scan/table.h"

namespace velmora {

namespace {

// The current time in UTC, as "YYYY-MM-DD HH:MM:SS UTC": 23 characters and the terminator, within
// the 32-byte buffer.
std::string utcnow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

// Each recording's page: its file name without the folders and with .html;
// a name met before gets -2, -3, ... so that no page overwrites another.
std::vector<std::string> pagenames(const std::vector<std::string>& files)
{
    std::vector<std::string> names;
    // Seeded with the run's own output names, so a recording whose page would be called, say,
    // index.html gets index-2.html instead and the cohort page is never overwritten.
    std::set<std::string> taken = {"index.html", "report.tsv", "report-windows.tsv", "report-cleaning.tsv",
                                   "report-compare.tsv"};
    for (const std::string& file : files) {
        // The part after the last '/'; a path ending in '/' gives an empty base, which becomes
        // "recording".
        std::string base = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
        if (base.empty() || base == "." || base == "..")
            base = "recording";
        std::string name = base + ".html";
        // The first free suffix wins: "a/x.edf" and then "b/x.edf" give x.edf.html and
        // x.edf-2.html, and a third gives x.edf-3.html.
        for (int n = 2; taken.count(name) != 0; n++)
            name = base + "-" + std::to_string(n) + ".html";
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}

// Lambda with the neighbourhood rule at each threshold, for every recording.
std::string sensitivitytable(const std::vector<cohort_entry>& entries)
{
    // One line per recording, threshold and sensitivity scale, in the entries' order; threshold 0
    // is written "off".
    std::string table = "file\tthreshold\tremoved\tscale_s\tn_intervals\tlambda\tlambda2\tstatus\tflags\tmessage\n";
    for (const cohort_entry& entry : entries)
        for (const cleaning_sensitivity& tried : entry.sensitivity)
            for (const scan_row& row : tried.rows) {
                // The fields of velmora-scan's table for this row, with empty settings; the line
                // below keeps the file, scale_s, n_intervals, lambda, lambda2, status, flags and
                // message.
                const std::vector<std::string> fields = tablefields(row, "");
                // file, scale_s, scale_pts, n_intervals, n_increments, sd, lambda, lambda2, status, flags, message
                table += fields[0] + "\t" + (tried.threshold > 0.0 ? shortest(tried.threshold) : "off") + "\t" +
                         std::to_string(tried.removed) + "\t" + fields[1] + "\t" + fields[3] + "\t" + fields[6] + "\t" +
                         fields[7] + "\t" + fields[8] + "\t" + fields[9] + "\t" + fields[10] + "\n";
            }
    return table;
}

// A page's PDF beside it: .html becomes .pdf.
std::string pdfname(const std::string& page)
{
    // Drops the five characters of ".html", so "x.html" gives "x.pdf"; the page name is expected
    // to end in ".html".
    return page.substr(0, page.size() - 5) + ".pdf";
}

// Turns an output_error into a message on standard error and false, so the caller counts a failed
// file and goes on with the other outputs.
bool writefile(const std::string& path, const std::string& content)
{
    try {
        writeoutput(path, content, false);
        return true;
    } catch (const output_error& problem) {
        std::fprintf(stderr, "velmora-report: %s\n", problem.what());
        return false;
    }
}

}  // namespace

bool makereportdirectory(const std::string& directory)
{
    std::error_code error;
    // With an error_code, create_directories reports failure instead of throwing; an existing
    // directory is no error.
    std::filesystem::create_directories(directory, error);
    // is_directory catches a path that already exists as something other than a directory.
    if (!error && std::filesystem::is_directory(directory, error))
        return true;
    // When no error code was set, the failure is the path existing as a non-directory, hence the
    // fallback message.
    std::fprintf(stderr, "velmora-report: cannot make the directory %s: %s; give -o a directory you may write to\n",
                 directory.c_str(), error ? error.message().c_str() : "a file of that name is in the way");
    return false;
}

bool readgivenrows(const std::vector<std::string>& files, const report_options& options, table_rows* given)
{
    std::string problem;
    // Without --table, there is nothing to read and the answer is true; otherwise readtablerows
    // fills given and, on failure, leaves its reason in problem.
    if (options.table.empty() || readtablerows(options.table, options.scan, files, given, &problem))
        return true;
    std::fprintf(stderr, "velmora-report: %s\n", problem.c_str());
    return false;
}

void reportfiles(const report_options& options, std::vector<std::string>* all, std::vector<std::string>* share)
{
    scan_options whole = options.scan;
    // Shard 1 of 1 makes scanfiles list every recording of the cohort; the share is then cut from
    // that one list.
    whole.shard = 1;
    whole.shards = 1;
    *all = scanfiles(whole);
    *share = shareof(*all, options.scan.shard, options.scan.shards);
}

report_outcome writereport(const std::vector<std::string>& all, const report_options& options,
                           const table_rows& given)
{
    report_run run;
    run.version = VELMORA_PROJECT_VERSION;
    run.command_line = options.command_line;
    run.date = utcnow();
    run.settings = scansettingstext(options.scan);
    run.options = &options;

    // The page names come from the whole list, so that every share names a
    // recording's page as the cohort page links it.
    const std::vector<std::string> names = pagenames(all);
    const bool sharded = options.scan.shards > 1;
    // The share's first index into the whole list: with 10 recordings, shard 2 of 3 gives 10 * 1 /
    // 3 = 3. The page slice below is only right while shareof starts its share at this same index.
    const std::size_t first = sharded ? all.size() * static_cast<std::size_t>(options.scan.shard - 1) /
                                            static_cast<std::size_t>(options.scan.shards)
                                      : 0;  // as shareof cuts the list
    const std::vector<std::string> files = sharded ? shareof(all, options.scan.shard, options.scan.shards) : all;
    // The share's page names, names[first, first + files.size()), so each file lines up with the
    // name the whole list gave it.
    const std::vector<std::string> pages(names.begin() + static_cast<std::ptrdiff_t>(first),
                                         names.begin() + static_cast<std::ptrdiff_t>(first + files.size()));
    std::vector<cohort_entry> entries(files.size());
    std::atomic<int> failed_files = 0;
    std::mutex notes_mutex;
    std::atomic<std::size_t> next = 0;
    // No more workers than files; with no files, no thread starts and entries stays empty.
    const int workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(options.scan.workers), files.size()));
    // The engine's threads split among the workers, at least one each: 8 engine threads and 3
    // workers give 2 each.
    const int engine_share = std::max(1, enginethreads() / std::max(1, workers));
    {
        // jthreads join when this block ends, so every entry is filled before the tables below
        // read them.
        std::vector<std::jthread> pool;
        for (int w = 0; w < workers; w++)
            pool.emplace_back([&] {
                setenginethreads(engine_share);
                // next++ is an atomic fetch-and-add, so each index goes to exactly one worker and
                // every worker stops once the list runs out.
                for (std::size_t index = next++; index < files.size(); index = next++) {
                    // With given rows, the recording's own rows are passed and it is only read and
                    // made ready; given.at throws for a file that has no rows in the table.
                    const recording_report report =
                        analyserecording(files[index], options, given.empty() ? nullptr : &given.at(files[index]),
                                         !options.index_only);
                    const quality_summary quality = summarisequality(report);
                    {
                        // One lock around a recording's notes keeps them together on standard
                        // error when workers finish at the same time.
                        std::lock_guard lock(notes_mutex);
                        for (const std::string& note : report.outcome.notes)
                            std::fprintf(stderr, "%s\n", note.c_str());
                    }
                    const std::string page = options.directory + "/" + pages[index];
                    // With --index-only no page is written here; a PDF is printed only after its
                    // page was written.
                    if (options.index_only)
                        ;  // the pages come from the shards' runs
                    else if (!writefile(page, recordingpage(report, quality, run)))
                        failed_files++;
                    else if (options.pdf && !printpdf(options.chromium, page, pdfname(page)))
                        failed_files++;
                    // Only this worker touches entries[index], so the fields are filled without
                    // the lock.
                    cohort_entry& entry = entries[index];
                    entry.path = files[index];
                    entry.page = pages[index];
                    entry.group = report.group;
                    entry.span_s = quality.span_s;
                    entry.taken_out_s = quality.taken_out_s;
                    entry.flags = quality.flags;
                    entry.rows = report.outcome.rows;
                    entry.hourly = report.hourly;
                    entry.sensitivity = report.sensitivity;
                    entry.failed = report.outcome.failed;
                }
            });
    }

    report_outcome outcome;
    // Error rows over the whole share, from each recording's outcome.
    for (const cohort_entry& entry : entries)
        outcome.failed_rows += entry.failed;
    if (!options.index_only) {
        // Lambda through the day, as velmora-scan's table with its own
        // settings, and the cleaning's sensitivity; a share's own.
        const std::string share = sharded ? "." + std::to_string(options.scan.shard) + "-of-" +
                                                std::to_string(options.scan.shards)
                                          : std::string();
        // The hourly rows carry the settings of the through-the-day options, not the run's
        // settings.
        const std::string hourly_settings = scansettingstext(throughthedayoptions(options));
        std::string hourly = scantableheader(true, false) + "\n";
        for (const cohort_entry& entry : entries)
            for (const scan_row& row : entry.hourly)
                hourly += scantablerow(row, hourly_settings);
        if (!writefile(options.directory + "/report-windows" + share + ".tsv", hourly))
            failed_files++;
        if (!writefile(options.directory + "/report-cleaning" + share + ".tsv", sensitivitytable(entries)))
            failed_files++;
    }
    // A sharded run stops after its pages and share tables; report.tsv and index.html are not
    // written.
    if (sharded) {
        outcome.failed_files = failed_files;
        return outcome;  // the cohort page comes from --index-only
    }
    // The header has the surrogate columns only when surrogates were asked for, matching the rows
    // below.
    std::string table = scantableheader(false, options.scan.surrogates.count > 0) + "\n";
    for (const cohort_entry& entry : entries)
        for (const scan_row& row : entry.rows)
            table += scantablerow(row, run.settings);
    if (!writefile(options.directory + "/report.tsv", table))
        failed_files++;
    // With two groups or more, velmora-compare's comparison of them.
    const cohort_comparison comparison = comparecohort(table, options);
    if (!comparison.problem.empty())
        std::fprintf(stderr, "velmora-report: the groups are not compared: %s\n", comparison.problem.c_str());
    // report-compare.tsv is written only when the comparison produced a table.
    if (!comparison.table.empty() && !writefile(options.directory + "/report-compare.tsv", comparison.table))
        failed_files++;
    const std::string index = options.directory + "/index.html";
    // The index PDF is printed only when index.html itself was written.
    if (!writefile(index, indexpage(entries, run, comparisonsection(comparison, options))))
        failed_files++;
    else if (options.pdf && !printpdf(options.chromium, index, pdfname(index)))
        failed_files++;
    outcome.failed_files = failed_files;
    return outcome;
}

}  // namespace velmora
