/*
 * Runs gnuplot as a child process on a script it first writes to a temporary file. find_on_path
 * walks the folders of PATH for an executable regular file, and require_gnuplot turns a miss into
 * a plot_error. run_gnuplot writes the script through a script_file, forks, points the child's
 * standard input at /dev/null and its standard output at standard error, execs gnuplot with the
 * file's path and waits for it, then maps the exit status to success or a plot_error. The
 * script_file lives for the whole call, so its destructor removes the file only once gnuplot has
 * ended or an exception unwinds.
 */
#include "plot/gnuplot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "fastio/interrupts.h"
#include "plot/plot_error.h"

namespace velmora::plot {

namespace {

// The script in a temporary file, removed again when done (or interrupted).
class script_file {
public:
    explicit script_file(const std::string& text)
    {
        // An unset or empty TMPDIR falls back to /tmp.
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/velmora-plot-XXXXXX";
        // A negative descriptor means the file could not be made; errno is read at once, before
        // anything else can change it.
        const int fd = createtemporary(&path_, 0600);
        if (fd < 0)
            throw plot_error("cannot create a temporary file for the gnuplot script: " +
                             std::string(std::strerror(errno)));
        // write may take fewer bytes than asked, so the loop resumes at done until the whole
        // script is written; an EINTR is simply retried.
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            // A return of 0 counts as a failure too, since retrying it could loop forever without
            // progress.
            if (n <= 0) {
                // errno is saved first because close and removetemporary may overwrite it before
                // the message is built.
                const int saved = errno;
                close(fd);
                removetemporary(path_);
                throw plot_error("cannot write the gnuplot script to " + path_ + ": " + std::strerror(saved));
            }
            done += static_cast<std::size_t>(n);
        }
        close(fd);
    }
    // The destructor removes the file, so it goes away on normal return and on every exception
    // that unwinds past it.
    ~script_file() { removetemporary(path_); }
    // Copying is refused because two copies would both remove the same path.
    script_file(const script_file&) = delete;
    script_file& operator=(const script_file&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

std::string find_on_path(const std::string& program)
{
    const char* path = std::getenv("PATH");
    // With no PATH at all, a fixed list of the usual program folders is searched instead.
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    for (;;) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty element, as in a leading colon or "a::b", means the current folder; with PATH
        // "/usr/bin:" the second candidate is "./gnuplot".
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + program;
        struct stat info {};
        // The candidate must be a regular file and executable, so a folder named gnuplot, or a
        // file without execute permission, is passed over.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        // Once the last element (the one with no colon after it) has failed, the search ends
        // empty.
        if (colon == std::string_view::npos)
            return {};
        folders.remove_prefix(colon + 1);
    }
}

std::string require_gnuplot()
{
    std::string gnuplot = find_on_path("gnuplot");
    if (gnuplot.empty())
        throw plot_error("gnuplot is not installed (not found on PATH); install the Debian package gnuplot-nox "
                         "(apt-get install gnuplot-nox), or write the script with --script");
    return gnuplot;
}

void run_gnuplot(const std::string& gnuplot, const std::string& script)
{
    const script_file file(script);
    // argv[0] is the plain name "gnuplot" whatever path is run; the only real argument is the
    // script file, so nothing passes through a shell.
    std::vector<char*> argv{const_cast<char*>("gnuplot"), const_cast<char*>(file.path().c_str()), nullptr};

    // Every stdio buffer is flushed before the fork, so that output still buffered is not written
    // a second time by the child's copy.
    std::fflush(nullptr);
    const pid_t child = forkchild();
    if (child < 0)
        throw plot_error("cannot start gnuplot: " + std::string(std::strerror(errno)));
    if (child == 0) {
        // gnuplot reads nothing from the terminal and writes nothing on our
        // standard output; it takes signals as usual.
        restoresignalsforchild();
        // If /dev/null cannot be opened, standard input stays as inherited.
        const int nothing = open("/dev/null", O_RDONLY);
        if (nothing >= 0)
            dup2(nothing, 0);
        // Standard output becomes a copy of standard error, so gnuplot's text never mixes into our
        // standard output.
        dup2(2, 1);
        execv(gnuplot.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the copied stdio buffers and exit handlers,
        // and status 127 tells the parent that gnuplot did not start.
        _exit(127);
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other failure ends the wait, and childended
    // runs on that path as well as after a normal wait.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            childended();
            throw plot_error("lost track of gnuplot: " + std::string(std::strerror(errno)));
        }
    }
    childended();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return;
    // Status 127 is read as the exec failure that the child reports above.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        throw plot_error("cannot run " + gnuplot);
    // A non-zero exit points to gnuplot's own message on standard error; otherwise the child was
    // ended by a signal, whose number is given.
    throw plot_error(WIFEXITED(status) ? "gnuplot failed with status " + std::to_string(WEXITSTATUS(status)) +
                                             " (its message is above)"
                                       : "gnuplot ended by signal " + std::to_string(WTERMSIG(status)));
}

}  // namespace velmora::plot
