#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

// Why a result file could not be written: "cannot write PATH: cause". The
// file that stood at the path before is then as it was.
class output_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one way the companion commands write a result file, whatever stands
// at its path:
// - a regular file, or nothing yet: a new file is written beside it and
//   renamed onto it only by commit(), so the path holds the old content or
//   all of the new, never part of it; the new file keeps the old one's
//   permissions (a new path gets 0666 less the umask);
// - a symbolic link: the same for the file it leads to; the link stays;
// - a character device, FIFO or socket (/dev/stdout, /dev/null, a pipe), and
//   "-" for standard output: written through as the text comes, never
//   renamed over;
// - a link through /proc to a regular file (/dev/stdout of a command whose
//   output a shell sends to a file): appended to, as the process's own
//   output would be;
// - a directory, a link loop, a folder that takes no file: output_error.
// Until commit, the new file is a registered temporary (fastio/interrupts.h):
// removed by the destructor, and by an interrupt.
class safe_output {
public:
    // "-" means standard output when dash_is_stdout (the commands that take
    // it as a file name); else it is a file called "-".
    explicit safe_output(const std::string& path, bool dash_is_stdout = true);
    ~safe_output();
    safe_output(const safe_output&) = delete;
    safe_output& operator=(const safe_output&) = delete;

    // Writes text; output_error when the disk is full or the reader went away.
    void write(std::string_view text);

    // A file that another program (gnuplot) writes by name, standing in for
    // the result: the new file itself when the result is replaced, else a
    // temporary file of its own that commit copies through.
    const std::string& stagingpath();

    // Makes the written text the result: flushed to the disk and renamed, or
    // copied through from the staging file. output_error when that fails.
    void commit();

    // Whether the result is written through rather than replaced.
    bool direct() const { return temporary_.empty(); }

    const std::string& path() const { return path_; }

private:
    [[noreturn]] void fail(int error) const;
    void writefd(std::string_view text);

    std::string path_;       // as given, for messages
    std::string target_;     // the file to replace (links followed)
    std::string temporary_;  // the new file beside it, or empty when direct
    std::string staging_;    // for direct results written by another program
    int fd_ = -1;
    bool own_fd_ = false;    // not standard output
    bool committed_ = false;
};

// Writes a command's --help text to standard output; false (after saying so
// on standard error) when it cannot be written all, as to a full disk.
bool writehelp(const char* program, std::string_view text);

// Writes the whole content to path through a safe_output.
void writeoutput(const std::string& path, std::string_view content, bool dash_is_stdout = true);

}  // namespace velmora
