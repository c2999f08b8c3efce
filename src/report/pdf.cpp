/*
 * Prints an HTML page to PDF by running the chromium found on PATH in headless mode. chromium
 * writes to the staging path of a safe_output, and the output is committed only when chromium
 * exits with status zero. findchromium looks the program up once, and its result is then passed to
 * printpdf for each page. runquietly forks, points the child's standard streams at /dev/null,
 * execs the program directly and waits for it.
 */
#include "report/pdf.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "fastio/interrupts.h"
#include "fastio/safeoutput.h"
#include "plot/gnuplot.h"

namespace velmora {

namespace {

// Runs the program without a shell, its output and messages dropped (the
// browser's are about itself, not the page); its exit status, or -1.
int runquietly(const std::string& program, std::vector<std::string> args)
{
    // argv points into the strings of args, which is why args is taken by value and stays alive
    // until execv; the list ends with the null pointer execv needs.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Flushing every stdio buffer before the fork keeps buffered output from being written twice,
    // once by each process.
    std::fflush(nullptr);
    const pid_t child = forkchild();
    if (child < 0)
        return -1;
    if (child == 0) {
        restoresignalsforchild();
        const int nothing = open("/dev/null", O_RDWR);
        if (nothing >= 0) {
            dup2(nothing, 0);
            dup2(nothing, 1);
            dup2(nothing, 2);
        }
        // execv does not search PATH, so program must be a path, and argv[0] is the first element
        // of args. If execv returns, the child leaves through _exit(127), so the parent's stdio
        // buffers and exit handlers are not run a second time.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other error gives -1, and childended is
    // called on both paths.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) {
            childended();
            return -1;
        }
    childended();
    // A child ended by a signal also gives -1, as does a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string findchromium(std::string* problem)
{
    const std::string chromium = plot::find_on_path("chromium");
    // problem is written only when chromium is not found, and the empty result is what callers
    // test.
    if (chromium.empty())
        *problem = "--pdf prints the pages with Debian's chromium, which is not installed (not found on PATH): "
                   "install it (apt-get install chromium), or leave out --pdf";
    return chromium;
}

bool printpdf(const std::string& chromium, const std::string& html_path, const std::string& pdf_path)
{
    try {
        safe_output output(pdf_path, false);
        std::error_code error;
        const std::string page = std::filesystem::absolute(html_path, error).string();
        const int status = runquietly(chromium, {"chromium", "--headless", "--no-sandbox", "--disable-gpu",
                                                 "--disable-background-networking", "--no-pdf-header-footer",
                                                 "--print-to-pdf=" + output.stagingpath(), "file://" + page});
        // On any status but zero, the commit below is skipped.
        if (status != 0) {
            std::fprintf(stderr, "velmora-report: chromium could not print %s to %s (%s)\n", html_path.c_str(),
                         pdf_path.c_str(),
                         status < 0 ? "it did not finish" : ("exit status " + std::to_string(status)).c_str());
            return false;
        }
        output.commit();
        return true;
    } catch (const output_error& problem) {
        std::fprintf(stderr, "velmora-report: %s\n", problem.what());
        return false;
    }
}

}  // namespace velmora
