/*
 * Names density files by a path's last component and the scale, and prepares the --dis directory.
 * It makes the directory when it is absent, and refuses with status 2 a path that is not a
 * directory or two input paths whose file names collide.
 */
#include "scan/densityfiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "fastio/shortest.h"

namespace velmora {

namespace {

std::string filename(const std::string& path)
{
    // Only '/' separates components here; a path with no slash is its own file name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void refuse(const std::string& problem)
{
    std::fprintf(stderr, "velmora-scan: %s\n", problem.c_str());
    std::exit(2);
}

}  // namespace

std::string densityfilename(const std::string& dir, const std::string& path, double scale_s)
{
    return dir + "/" + filename(path) + ".s" + shortest(scale_s) + ".dis";
}

void preparedensitydir(const std::string& dir, const std::vector<std::string>& files)
{
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0) {
        // mkdir is tried only when stat fails; the mode 0777 is narrowed by the process umask.
        if (mkdir(dir.c_str(), 0777) != 0)
            refuse("cannot make the directory " + dir + " for --dis: " + std::strerror(errno));
    } else if (!S_ISDIR(info.st_mode)) {
        refuse("--dis " + dir + " is not a directory");
    }

    std::unordered_map<std::string, const std::string*> seen;
    for (const std::string& path : files) {
        // The map keeps the first path seen for each file name, so the message names both
        // colliding paths, e.g. a/x.rr and b/x.rr.
        const auto [place, added] = seen.emplace(filename(path), &path);
        if (!added)
            refuse("--dis: " + *place->second + " and " + path +
                   " have the same file name and would write the same density files; scan them in separate runs "
                   "or with separate --dis directories");
    }
}

}  // namespace velmora
