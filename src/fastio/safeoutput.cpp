#include "fastio/safeoutput.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fastio/interrupts.h"

namespace velmora {

namespace {

// The permissions a newly created file gets: 0666 less the umask, read once
// (umask can only be read by setting it).
mode_t newfilemode()
{
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

std::string folderof(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameof(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with its symbolic links followed to the file they lead to, which
// need not exist yet; empty with errno set for a loop or an unreadable link.
// *through_proc tells whether the way led through /proc (/dev/stdout,
// /proc/self/fd/1): such links stand for a file the process has open, not
// for a name to replace.
std::string followlinks(std::string path, bool* through_proc)
{
    *through_proc = false;
    for (int hops = 0; hops < 40; hops++) {
        if (path.starts_with("/proc/"))
            *through_proc = true;
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) >= target.size()) {
            errno = ENAMETOOLONG;
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        path = (!target.empty() && target[0] == '/') ? target : folderof(path) + "/" + target;
    }
    errno = ELOOP;
    return {};
}

}  // namespace

safe_output::safe_output(const std::string& path, bool dash_is_stdout) : path_(path)
{
    if (dash_is_stdout && path == "-") {
        path_ = "standard output";
        fd_ = STDOUT_FILENO;
        return;
    }
    if (path.empty())
        throw output_error("cannot write a file without a name");

    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT)
        fail(errno);
    if (exists && S_ISDIR(info.st_mode))
        throw output_error("cannot write " + path + ": it is a directory");
    if (exists && !S_ISREG(info.st_mode)) {
        // A device, FIFO or socket is written through, never replaced.
        fd_ = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0)
            fail(errno);
        own_fd_ = true;
        return;
    }

    bool through_proc = false;
    target_ = followlinks(path, &through_proc);
    if (target_.empty())
        fail(errno);
    mode_t mode = newfilemode();
    if (exists) {
        struct stat reached {};
        if (through_proc || stat(target_.c_str(), &reached) != 0 || reached.st_dev != info.st_dev ||
            reached.st_ino != info.st_ino) {
            // A file the process has open (standard output sent to a file by
            // the shell), or a link whose text names no file it leads to:
            // appended to in place, after what is there.
            fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
            if (fd_ < 0)
                fail(errno);
            own_fd_ = true;
            target_.clear();
            return;
        }
        mode = info.st_mode & 07777;
    }

    std::string pattern = folderof(target_) + "/." + nameof(target_) + ".XXXXXX";
    fd_ = createtemporary(&pattern, mode);
    if (fd_ < 0)
        fail(errno);
    own_fd_ = true;
    temporary_ = pattern;
    // The old file's owner too, where the process may give it (as root).
    if (exists && (info.st_uid != geteuid() || info.st_gid != getegid()))
        (void)!fchown(fd_, info.st_uid, info.st_gid);
}

safe_output::~safe_output()
{
    if (own_fd_ && fd_ >= 0)
        close(fd_);
    if (!committed_ && !temporary_.empty())
        removetemporary(temporary_);
    if (!staging_.empty())
        removetemporary(staging_);
}

void safe_output::fail(int error) const
{
    if (error == EFBIG)
        throw output_error("cannot write " + path_ + ": it would grow past the largest file this process may write "
                           "(see ulimit -f)");
    throw output_error("cannot write " + path_ + ": " + std::strerror(error));
}

void safe_output::writefd(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(written < 0 ? errno : EIO);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void safe_output::write(std::string_view text)
{
    if (committed_)
        throw output_error("cannot write " + path_ + ": it is already complete");
    writefd(text);
}

const std::string& safe_output::stagingpath()
{
    if (!direct())
        return temporary_;
    if (staging_.empty()) {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern =
            std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/velmora-output-XXXXXX";
        const int fd = createtemporary(&pattern, 0600);
        if (fd < 0)
            fail(errno);
        close(fd);
        staging_ = pattern;
    }
    return staging_;
}

void safe_output::commit()
{
    if (committed_)
        return;
    if (!staging_.empty()) {
        // Copied through in pieces: a figure may be large.
        const int in = open(staging_.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0)
            fail(errno);
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = read(in, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                const int error = errno;
                close(in);
                fail(error);
            }
            if (got == 0)
                break;
            try {
                writefd(std::string_view(buffer, static_cast<std::size_t>(got)));
            } catch (...) {
                close(in);
                throw;
            }
        }
        close(in);
    }
    if (direct()) {
        if (own_fd_) {
            const int fd = fd_;
            fd_ = -1;
            if (close(fd) != 0 && errno != EINTR)
                fail(errno);
        }
        committed_ = true;
        return;
    }
    // On the disk before the name: a crash leaves the old file or the new.
    if (fsync(fd_) != 0 && errno != EINVAL)
        fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR)
        fail(errno);
    if (const int error = renametemporary(temporary_, target_); error != 0)
        fail(error);
    committed_ = true;
}

bool writehelp(const char* program, std::string_view text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (written && std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
        return true;
    std::fprintf(stderr, "%s: cannot write the help text to standard output: %s\n", program, std::strerror(errno));
    return false;
}

void writeoutput(const std::string& path, std::string_view content, bool dash_is_stdout)
{
    safe_output output(path, dash_is_stdout);
    output.write(content);
    output.commit();
}

}  // namespace velmora
