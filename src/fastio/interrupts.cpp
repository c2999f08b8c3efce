#include "fastio/interrupts.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

namespace velmora {

namespace {

// Held while a temporary file is created and registered, renamed or removed
// and forgotten, and by the interrupt from its start to the process's end.
// Both live until the process ends, never destroyed by exit() under an
// interrupt that is still at work.
std::mutex& registrymutex()
{
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

std::set<std::string>& registry()
{
    static std::set<std::string>* const paths = new std::set<std::string>;
    return *paths;
}

std::atomic<pid_t> child{0};
std::atomic<long> work_done{0};
std::atomic<long> work_total{-1};
std::atomic<const char*> work_noun{""};

sigset_t taken;          // the signals the interrupt thread waits for
sigset_t mask_before;    // the mask before installinterrupthandlers
struct sigaction file_size_before {};  // SIGXFSZ's handling before it

const char* signalname(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

[[noreturn]] void interrupt(const std::string& program, int signal)
{
    registrymutex().lock();  // never released: the process ends here
    const pid_t running = child.load();
    if (running > 0) {
        kill(running, SIGKILL);
        while (waitpid(running, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    for (const std::string& path : registry())
        unlink(path.c_str());

    // A progress line on a terminal is ended first.
    std::string message = (isatty(STDERR_FILENO) ? "\n" : "") + program + ": interrupted by " + signalname(signal);
    if (const long total = work_total.load(); total >= 0)
        message += " after " + std::to_string(work_done.load()) + " of " + std::to_string(total) + " " +
                   work_noun.load();
    message += "; no temporary file is left\n";
    const ssize_t ignored = write(STDERR_FILENO, message.data(), message.size());
    (void)ignored;
    _exit(128 + signal);
}

}  // namespace

void installinterrupthandlers(const char* program)
{
    sigemptyset(&taken);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaddset(&taken, signal);
    }
    pthread_sigmask(SIG_BLOCK, &taken, &mask_before);
    // A file grown past the size limit (ulimit -f) is a write error like a
    // full disk, said and cleaned up, rather than a silent kill that leaves
    // the temporary file behind: write() then fails with EFBIG.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &file_size_before);
    std::thread([name = std::string(program)] {
        for (;;) {
            int signal = 0;
            if (sigwait(&taken, &signal) == 0)
                interrupt(name, signal);
        }
    }).detach();
}

void restoresignalsforchild()
{
    sigaction(SIGXFSZ, &file_size_before, nullptr);
    pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
}

int createtemporary(std::string* pattern, unsigned mode)
{
    const std::lock_guard lock(registrymutex());
    const int fd = mkstemp(pattern->data());
    if (fd < 0)
        return -1;
    try {
        registry().insert(*pattern);
    } catch (...) {
        close(fd);
        unlink(pattern->c_str());
        errno = ENOMEM;
        return -1;
    }
    if (fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        const int saved = errno;
        close(fd);
        unlink(pattern->c_str());
        registry().erase(*pattern);
        errno = saved;
        return -1;
    }
    return fd;
}

int renametemporary(const std::string& path, const std::string& target)
{
    const std::lock_guard lock(registrymutex());
    if (std::rename(path.c_str(), target.c_str()) != 0)
        return errno;
    registry().erase(path);
    return 0;
}

void removetemporary(const std::string& path)
{
    const std::lock_guard lock(registrymutex());
    unlink(path.c_str());
    registry().erase(path);
}

pid_t forkchild()
{
    const std::lock_guard lock(registrymutex());
    const pid_t pid = fork();
    if (pid > 0)
        child.store(pid);
    return pid;
}

void childended()
{
    child.store(0);
}

void setinterruptcount(long total, const char* noun)
{
    work_noun.store(noun);
    work_total.store(total);
}

void countinterruptwork(long done)
{
    work_done.store(done);
}

}  // namespace velmora
