/*
 * Builds a file beside OUT in secret and swaps it in only when asked. The constructor reserves a
 * hidden, uniquely named file in OUT's folder. write() fills that file, or other code fills the
 * file at path(). commit() then renames it over OUT, but only if it is non-empty. If commit()
 * never succeeds, the destructor deletes the file, so OUT is either replaced whole or left
 * untouched.
 */
#include "plot/pendingoutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plot/plot_error.h"
#include "plot/textfile.h"

namespace velmora::plot {

namespace {

// Examples: "a/b.svg" gives "a", "/b.svg" gives "/", and "b.svg" gives ".".
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions an ordinary new file gets, rather than mkstemp's 0600.
mode_t ordinary_mode()
{
    // The umask can only be read by setting it, so it is set to 0 and then restored at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

pending_output::pending_output(const std::string& out) : out_(out)
{
    const std::string folder = folder_of(out);
    // The file stays in OUT's own folder so that commit's rename never crosses file systems.
    std::string pattern = folder + (folder.ends_with("/") ? "." : "/.") + base_name(out) + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw plot_error("cannot write " + out + ": " + std::strerror(errno));
    fchmod(fd, ordinary_mode());
    close(fd);
    path_ = pattern;
}

pending_output::~pending_output()
{
    if (!committed_)
        std::remove(path_.c_str());
}

void pending_output::write(const std::string& text)
{
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (file == nullptr)
        throw plot_error("cannot write " + out_ + ": " + std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // errno is saved here because fclose may overwrite the error that fwrite left.
    const int saved = errno;
    if (std::fclose(file) != 0 || !written)
        throw plot_error("cannot write " + out_ + ": " + std::strerror(written ? errno : saved));
}

void pending_output::commit()
{
    struct stat info {};
    // A missing or empty file fails here. committed_ stays false, so the destructor removes the
    // file and OUT is unchanged.
    if (stat(path_.c_str(), &info) != 0 || info.st_size == 0)
        throw plot_error("no figure came out for " + out_ + "; it is left as it was");
    if (std::rename(path_.c_str(), out_.c_str()) != 0)
        throw plot_error("cannot write " + out_ + ": " + std::strerror(errno));
    committed_ = true;
}

}  // namespace velmora::plot
