/*
 * Replaces a file as a whole: the content goes to a temporary made by mkstemp in the target's
 * directory, gets the usual new-file permissions, is closed and renamed onto the target. On any
 * failure the temporary is unlinked and the strerror text is returned; an empty string means
 * success.
 */
#include "clean/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace velmora {

namespace {

// The permissions a newly created file gets: 0666 less the process's umask.
mode_t newfilemode()
{
    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeall(int fd, const std::string& content)
{
    const char* next = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = write(fd, next, left);
        // EINTR retries; a write of zero bytes counts as failure so the loop cannot spin.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::string writefileatomically(const std::string& path, const std::string& content)
{
    const std::size_t slash = path.rfind('/');
    const std::string dir = (slash == std::string::npos) ? "." : path.substr(0, slash + 1);
    const std::string base = (slash == std::string::npos) ? path : path.substr(slash + 1);
    // "data/out.txt" gives "data/.out.txt.XXXXXX" and "out.txt" gives "./.out.txt.XXXXXX": same
    // directory, so the rename stays on one file system.
    std::string pattern = dir + (slash == std::string::npos ? "/." : ".") + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    const int fd = mkstemp(name.data());
    if (fd < 0)
        return std::strerror(errno);
    // mkstemp creates the file readable by its owner only, so fchmod widens it to what a plain new
    // file would get.
    const bool written = writeall(fd, content) && fchmod(fd, newfilemode()) == 0;
    // errno is saved before close can overwrite it.
    const int write_error = errno;
    const bool closed = (close(fd) == 0);
    const int close_error = errno;
    if (!written || !closed) {
        unlink(name.data());
        return std::strerror(!written ? write_error : close_error);
    }
    if (std::rename(name.data(), path.c_str()) != 0) {
        const int rename_error = errno;
        unlink(name.data());
        return std::strerror(rename_error);
    }
    return "";
}

}  // namespace velmora
