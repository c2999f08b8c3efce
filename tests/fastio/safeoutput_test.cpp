#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <string>
#include <vector>

#include "fastio/safeoutput.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::directory_entries;
using testing::make_temp_dir;
using testing::read_text;
using testing::write_text;

mode_t kindof(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

mode_t permissionsof(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// A character device like the system's null (1, 3) or full (1, 7) device,
// made in the test's directory; false where the test may not make one or
// open it (no privilege, a container's device rules).
bool makedevice(const std::string& path, unsigned minor)
{
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        return false;
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

TEST(SafeOutput, EachKindOfPathStaysWhatItWasAndGetsAllTheText)
{
    const std::string dir = make_temp_dir();
    const std::string text = "new\ttext\n";

    // A regular file keeps its permissions; a new one gets the usual ones.
    write_text(dir + "/old.txt", "old\n");
    chmod((dir + "/old.txt").c_str(), 0640);
    writeoutput(dir + "/old.txt", text);
    EXPECT_EQ(read_text(dir + "/old.txt"), text);
    EXPECT_EQ(permissionsof(dir + "/old.txt"), 0640u);
    const mode_t mask = umask(022);
    umask(mask);
    writeoutput(dir + "/new.txt", text);
    EXPECT_EQ(read_text(dir + "/new.txt"), text);
    EXPECT_EQ(permissionsof(dir + "/new.txt"), 0666u & ~mask);

    // Symbolic links stay links; the file they lead to is replaced or made,
    // also through a relative link in another folder.
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
    write_text(dir + "/target.txt", "old\n");
    ASSERT_EQ(symlink("../target.txt", (dir + "/sub/link.txt").c_str()), 0);
    writeoutput(dir + "/sub/link.txt", text);
    EXPECT_EQ(kindof(dir + "/sub/link.txt"), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(read_text(dir + "/target.txt"), text);
    ASSERT_EQ(symlink("made.txt", (dir + "/dangling.txt").c_str()), 0);
    writeoutput(dir + "/dangling.txt", text);
    EXPECT_EQ(kindof(dir + "/dangling.txt"), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(read_text(dir + "/made.txt"), text);

    // A FIFO is written through to its reader, and so is a file another
    // program writes by name (gnuplot's figure).
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::future<std::string> read = std::async(std::launch::async, [&] { return read_text(dir + "/fifo"); });
    {
        safe_output fifo(dir + "/fifo");
        EXPECT_TRUE(fifo.direct());
        write_text(fifo.stagingpath(), text);
        fifo.commit();
    }
    EXPECT_EQ(read.get(), text);
    EXPECT_EQ(kindof(dir + "/fifo"), static_cast<mode_t>(S_IFIFO));

    // A character device is written through, never renamed over.
    if (makedevice(dir + "/null", 3)) {
        writeoutput(dir + "/null", text);
        EXPECT_EQ(kindof(dir + "/null"), static_cast<mode_t>(S_IFCHR));
    }

    // No temporary file is left anywhere.
    std::vector<std::string> expected{"dangling.txt", "fifo", "made.txt", "new.txt", "old.txt", "sub", "target.txt"};
    if (kindof(dir + "/null") != 0)
        expected.push_back("null");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directory_entries(dir), expected);
    EXPECT_EQ(directory_entries(dir + "/sub"), std::vector<std::string>{"link.txt"});
}

TEST(SafeOutput, FailuresSayWhyAndLeaveTheOldFile)
{
    const std::string dir = make_temp_dir();
    write_text(dir + "/old.txt", "old\n");
    ASSERT_EQ(symlink("loop", (dir + "/loop").c_str()), 0);

    const std::vector<std::pair<std::string, std::string>> failures{
        {dir, "cannot write " + dir + ": it is a directory"},
        {dir + "/missing/out.txt", "cannot write " + dir + "/missing/out.txt: No such file or directory"},
        {dir + "/loop", "cannot write " + dir + "/loop: Too many levels of symbolic links"},
        {"", "cannot write a file without a name"},
    };
    for (const auto& [path, message] : failures) {
        try {
            writeoutput(path, "text\n");
            ADD_FAILURE() << path << " was written";
        } catch (const output_error& error) {
            EXPECT_EQ(error.what(), message);
        }
    }

    // A run that stops before commit leaves the old file and no temporary.
    {
        safe_output unfinished(dir + "/old.txt");
        unfinished.write("half of the new");
    }
    EXPECT_EQ(read_text(dir + "/old.txt"), "old\n");

    // A full device (as a full disk) is an error, and the device stays.
    if (makedevice(dir + "/full", 7)) {
        try {
            writeoutput(dir + "/full", "text\n");
            ADD_FAILURE() << "the full device took the text";
        } catch (const output_error& error) {
            EXPECT_EQ(error.what(), "cannot write " + dir + "/full: No space left on device");
        }
        EXPECT_EQ(kindof(dir + "/full"), static_cast<mode_t>(S_IFCHR));
        unlink((dir + "/full").c_str());
    }
    unlink((dir + "/loop").c_str());
    EXPECT_EQ(directory_entries(dir), std::vector<std::string>{"old.txt"});
}

}  // namespace
}  // namespace velmora
