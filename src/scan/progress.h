#pragma once

#include <chrono>
#include <string>

namespace velmora {

// The one line on standard error that shows how far a scan is: files done
// of all, rows failed, time elapsed and an estimate of the time left,
// redrawn in place. Only on a terminal; elsewhere it prints nothing but the
// notes.
class progress_line {
public:
    // With surrogates, total_surrogates is their number over all files; the
    // line then counts them too and estimates the time left from them.
    explicit progress_line(int total_files, long total_surrogates = 0);
    ~progress_line();
    progress_line(const progress_line&) = delete;
    progress_line& operator=(const progress_line&) = delete;

    // Redraws the line (at most a few times a second unless all is done).
    void update(int files_done, long rows_failed, long surrogates_done = 0);

    // A line for standard error (a warning), printed above the progress line.
    void note(const std::string& line);

private:
    void draw();
    void clear();

    bool on_terminal_;
    int total_;
    int done_ = 0;
    long failed_ = 0;
    long total_surrogates_ = 0;
    long surrogates_done_ = 0;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_draw_;
};

// "1:05" or "2:03:04".
std::string clocktime(double seconds);

}  // namespace velmora
