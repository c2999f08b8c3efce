#include "scan/runner.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "fastio/interrupts.h"
#include "numeric/enginethreads.h"
#include "results/scantable.h"
#include "scan/progress.h"
#include "scan/recordingscan.h"
#include "scan/settingstext.h"
#include "scan/table.h"

namespace velmora {

namespace {

// The finished recordings, waiting to be printed in list order.
class outcome_board {
public:
    explicit outcome_board(std::size_t count) : outcomes_(count) {}

    void post(std::size_t index, recording_outcome outcome)
    {
        {
            std::lock_guard lock(mutex_);
            outcomes_[index] = std::move(outcome);
            done_++;
            failed_ += outcomes_[index]->failed;
        }
        changed_.notify_one();
    }

    // Waits a little for the outcome of index; empty if it is not there yet.
    std::optional<recording_outcome> take(std::size_t index, int* done, long* failed)
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(200), [&] { return outcomes_[index].has_value(); });
        *done = done_;
        *failed = failed_;
        std::optional<recording_outcome> outcome = std::move(outcomes_[index]);
        outcomes_[index].reset();
        return outcome;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<recording_outcome>> outcomes_;
    int done_ = 0;
    long failed_ = 0;
};

void failedoutput(scan_totals* totals)
{
    if (!totals->output_failed)
        totals->output_error = errno;
    totals->output_failed = true;
}

}  // namespace

scan_totals runscan(const std::vector<std::string>& files, const scan_options& options)
{
    scan_totals totals;
    // The header at once and each file's rows as soon as they are due: a
    // stopped run shows how far it got, and an interrupt says so.
    if (std::fprintf(stdout, "%s\n", scantableheader(options.windowed(), options.surrogates.count > 0).c_str()) < 0 || std::fflush(stdout) != 0)
        failedoutput(&totals);
    setinterruptcount(static_cast<long>(files.size()), "files (the table holds their rows)");
    const std::string settings = scansettingstext(options);

    outcome_board board(files.size());
    std::atomic<long> surrogates_done = 0;
    std::mutex next_mutex;
    std::size_t next = 0;
    const int workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(options.workers), files.size()));
    // The processors are shared out between the workers, so that the fast
    // stages inside each analysis do not crowd each other.
    const int engine_share = std::max(1, enginethreads() / std::max(1, workers));
    std::vector<std::jthread> pool;
    for (int w = 0; w < workers; w++) {
        pool.emplace_back([&] {
            setenginethreads(engine_share);
            for (;;) {
                std::size_t index = 0;
                {
                    std::lock_guard lock(next_mutex);
                    if (next == files.size())
                        return;
                    index = next++;
                }
                board.post(index, scanrecording(files[index], options, &surrogates_done));
            }
        });
    }

    // The surrogates are counted where their number is known beforehand.
    const long total_surrogates = options.windowed() ? 0 : static_cast<long>(files.size()) * options.surrogates.count;
    progress_line progress(static_cast<int>(files.size()), total_surrogates);
    progress.update(0, 0, 0);
    for (std::size_t index = 0; index < files.size();) {
        int done = 0;
        long failed = 0;
        std::optional<recording_outcome> outcome = board.take(index, &done, &failed);
        progress.update(done, failed, surrogates_done);
        if (!outcome)
            continue;
        for (const std::string& note : outcome->notes)
            progress.note(note);
        for (const scan_row& row : outcome->rows)
            if (std::fputs(scantablerow(row, settings).c_str(), stdout) < 0)
                failedoutput(&totals);
        if (std::fflush(stdout) != 0)
            failedoutput(&totals);
        totals.rows += static_cast<long>(outcome->rows.size());
        totals.failed += outcome->failed;
        index++;
        countinterruptwork(static_cast<long>(index));
    }
    if (std::fflush(stdout) != 0)
        failedoutput(&totals);
    return totals;
}

}  // namespace velmora
