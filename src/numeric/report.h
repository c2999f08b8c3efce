#pragma once

#include <string>

namespace velmora {

// The stages' progress and error lines. They go to standard error, unless the
// calling thread holds a report_capture, which collects them instead: the
// companion commands run analyses side by side and keep each one's lines
// apart.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While one lives, the reports of the thread that made it are appended to
// its text rather than printed. Captures nest; the innermost collects.
class report_capture {
public:
    report_capture();
    ~report_capture();
    report_capture(const report_capture&) = delete;
    report_capture& operator=(const report_capture&) = delete;

    const std::string& text() const { return text_; }

private:
    friend void report(const char* format, ...);
    std::string text_;
    report_capture* outer_;
};

}  // namespace velmora
