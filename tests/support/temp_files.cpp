/*
 * Manages scratch files for the tests. Every directory make_temp_dir hands out lies inside one
 * root per process, made with mkdtemp under TMPDIR or /tmp. That root and everything in it are
 * removed when its static object is destroyed at exit. The other helpers read and write whole
 * files as bytes, list directories, split text into lines and locate the shared recordings under
 * VELMORA_SHARED_DATA.
 */
#include "support/temp_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace velmora::testing {

namespace {

std::string new_directory(std::string pattern)
{
    // mkdtemp replaces the trailing XXXXXX in place, which is why pattern is taken by value and
    // returned holding the created name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory");
    return pattern;
}

// One directory per test process holds every temporary directory the tests
// make, and goes with everything in it when the process ends (only the
// process that made it: a forked child that exits leaves it alone).
class process_directory {
public:
    process_directory() : owner_(getpid())
    {
        const char* base = std::getenv("TMPDIR");
        path_ = new_directory(std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/velmora-test-XXXXXX");
    }
    ~process_directory()
    {
        // A forked child that exits normally runs static destructors too. Without this check it
        // would delete the parent's directories.
        if (getpid() != owner_)
            return;
        // Errors while removing are ignored, so this destructor never throws at exit.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    process_directory(const process_directory&) = delete;
    process_directory& operator=(const process_directory&) = delete;

    const std::string& path() const { return path_; }

private:
    pid_t owner_;
    std::string path_;
};

}  // namespace

std::string make_temp_dir()
{
    // A function-local static makes the root on the first call only, thread-safely, and destroys
    // it at normal program exit.
    static const process_directory root;
    return new_directory(root.path() + "/XXXXXX");
}

std::string temp_file_with(const std::string& text, const std::string& name)
{
    const std::string path = make_temp_dir() + "/" + name;
    write_text(path, text);
    return path;
}

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
}

std::string read_text(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A stream that failed to open yields no characters, so a missing file reads as "".
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::string shared_recording(const std::string& name)
{
    const std::string path = std::string(VELMORA_SHARED_DATA) + "/" + name;
    return file_exists(path) ? path : std::string();
}

std::string copyintotempdir(const std::string& source, const std::string& name)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/" + name, read_text(source));
    return dir;
}

const std::vector<std::string>& shared_recording_names()
{
    static const std::vector<std::string> names{
        "chf202_rr_secs.txt", "chf204_rr_secs.txt", "chf208_rr_secs.txt", "chf214_rr_secs.txt",
        "chf218_rr_secs.txt", "chf223_rr_secs.txt", "healthy000_ms.txt",  "healthy000_secs.txt",
        "nsr001_rr_secs.txt", "nsr016_rr_secs.txt", "nsr028_rr_secs.txt", "nsr031_rr_secs.txt",
        "nsr040_rr_secs.txt", "nsr047_rr_secs.txt",
    };
    return names;
}

std::string recordingtestname(const std::string& name)
{
    // "nsr047_rr_secs.txt" gives "nsr047", and "healthy000_ms.txt" gives "healthy000_ms", so the
    // two healthy000 files get different names.
    return name.substr(0, name.find('_')) + (name.find("_ms") != std::string::npos ? "_ms" : "");
}

std::vector<std::string> directory_entries(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* stream = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(stream)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(stream);
    }
    // readdir returns entries in no set order, so sorting makes the list stable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> text_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace velmora::testing
