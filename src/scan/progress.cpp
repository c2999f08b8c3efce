/*
 * Formats durations as clock text and keeps one status line on standard error that is redrawn in
 * place. update stores the latest counts and redraws at most every 200 ms until every file is
 * done. note erases the line, prints its text and draws the line again, and the destructor erases
 * it. When standard error is not a terminal, drawing and erasing do nothing, so only the notes
 * appear.
 */
#include "scan/progress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace velmora {

std::string clocktime(double seconds)
{
    // Rounds to whole seconds before splitting: 3723.4 becomes 3723, which prints as "1:02:03";
    // 65.6 becomes 66, which prints as "1:06".
    const long total = std::lround(seconds);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

progress_line::progress_line(int total_files, long total_surrogates)
    : on_terminal_(isatty(STDERR_FILENO) == 1),
      total_(total_files),
      total_surrogates_(total_surrogates),
      start_(std::chrono::steady_clock::now())
{
}

progress_line::~progress_line()
{
    clear();
}

void progress_line::update(int files_done, long rows_failed, long surrogates_done)
{
    surrogates_done_ = surrogates_done;
    done_ = files_done;
    failed_ = rows_failed;
    const auto now = std::chrono::steady_clock::now();
    // Skips the redraw only while files remain, the line is on screen and the last draw was under
    // 200 ms ago. The final counts and a line erased by a note are always drawn.
    if (done_ < total_ && shown_ && now - last_draw_ < std::chrono::milliseconds(200))
        return;
    draw();
}

void progress_line::note(const std::string& line)
{
    clear();
    std::fprintf(stderr, "%s\n", line.c_str());
    draw();
}

void progress_line::draw()
{
    if (!on_terminal_)
        return;
    last_draw_ = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(last_draw_ - start_).count();
    std::string left = "estimating time left";
    std::string surrogates;
    if (total_surrogates_ > 0) {
        surrogates = ", " + std::to_string(surrogates_done_) + " of " + std::to_string(total_surrogates_) + " surrogates";
        // The surrogates take nearly all the time.
        if (surrogates_done_ > 0)
            left = "about " +
                   clocktime(elapsed / static_cast<double>(surrogates_done_) *
                             static_cast<double>(total_surrogates_ - surrogates_done_)) +
                   " left";
    } else if (done_ > 0) {
        // The guard on done_ avoids a division by zero. For example, 30 s for 3 of 10 files gives
        // 10 s × 7 = 70 s, shown as "1:10".
        left = "about " + clocktime(elapsed / done_ * (total_ - done_)) + " left";
    }
    // The carriage return and erase-to-end-of-line sequence stop a shorter line from leaving the
    // tail of a longer one behind.
    std::fprintf(stderr, "\r\033[Kvelmora-scan: %d of %d files%s, %ld rows failed, %s elapsed, %s", done_, total_,
                 surrogates.c_str(), failed_, clocktime(elapsed).c_str(), left.c_str());
    std::fflush(stderr);
    shown_ = true;
}

void progress_line::clear()
{
    // There is nothing to erase when standard error is not a terminal or the line is already gone.
    if (!on_terminal_ || !shown_)
        return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    shown_ = false;
}

}  // namespace velmora
