/*
 * Sends formatted reports to standard error, or appends them to the calling thread's innermost
 * report_capture; captures form a per-thread chain, each restoring the outer one when destroyed.
 */
#include "numeric/report.h"

#include <cstdarg>
#include <cstdio>

namespace velmora {

namespace {

thread_local report_capture* current_capture = nullptr;

}  // namespace

void report(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    if (current_capture == nullptr) {
        std::vfprintf(stderr, format, args);
    } else {
        // The sizing call consumes args, so a copy feeds the second pass.
        std::va_list again;
        va_copy(again, args);
        const int length = std::vsnprintf(nullptr, 0, format, args);
        if (length > 0) {
            std::string& text = current_capture->text_;
            const std::size_t start = text.size();
            // The extra byte holds vsnprintf's terminating null, and the second resize drops it: a
            // 5-character line grows text by exactly 5.
            text.resize(start + static_cast<std::size_t>(length) + 1);
            std::vsnprintf(text.data() + start, static_cast<std::size_t>(length) + 1, format, again);
            text.resize(start + static_cast<std::size_t>(length));
        }
        va_end(again);
    }
    va_end(args);
}

report_capture::report_capture() : outer_(current_capture)
{
    current_capture = this;
}

report_capture::~report_capture()
{
    current_capture = outer_;
}

}  // namespace velmora
