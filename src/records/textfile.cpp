/*
 * Reads files for the record readers with plain-English errors. readbinaryfile stats, opens and
 * reads the whole file into a string, and readtextfile passes those bytes through textfrombytes.
 * textfrombytes strips a UTF-8 byte-order mark and refuses UTF-16 or NUL bytes. looksliketext
 * judges only the first 4096 bytes, which lets readrecording tell binary annotations from text
 * before it picks a reader. quotedtoken shortens a token for those messages.
 */
#include "records/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "records/recording.h"

namespace velmora {

namespace {

// Closes the descriptor however the reading ends.
struct descriptor {
    int fd;
    ~descriptor()
    {
        // fd is negative when open failed, and then nothing is closed.
        if (fd >= 0)
            ::close(fd);
    }
};

std::string openproblem(const std::string& path, int error)
{
    if (path.empty())
        return "No file name was given: name the recording to read.";
    if (error == ENOENT)
        return "File " + path + " not found!";
    if (error == EACCES || error == EPERM)
        return "Cannot read " + path + ": permission denied. Check the file's permissions.";
    return "Cannot read " + path + ": " + std::strerror(error) + ".";
}

}  // namespace

std::string readbinaryfile(const std::string& path)
{
    struct stat status {};
    // Calling stat first gives a missing file or a directory its own message before open is tried.
    if (::stat(path.c_str(), &status) != 0)
        throw record_error(openproblem(path, errno));
    if (S_ISDIR(status.st_mode))
        throw record_error(path + " is a directory, not a recording. Name a file in it.");
    descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        throw record_error(openproblem(path, errno));

    // Read straight into the string, growing it when the file is longer than
    // its size said (or is no regular file).
    std::string bytes;
    std::size_t filled = 0;
    // One byte more than st_size lets the first read take the whole file and the next return 0
    // without a resize. For a 1000-byte file the buffer holds 1001, the first read gets 1000 and
    // the second 0. An empty file or a non-regular file starts at 65536.
    bytes.resize(S_ISREG(status.st_mode) && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : 65536);
    for (;;) {
        // Doubling when full lets a file that grew after stat, or a stream, be read in full.
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR)
                continue;
            // Where open succeeds on a directory, the read fails with EISDIR and gets the
            // directory message.
            if (errno == EISDIR)
                throw record_error(path + " is a directory, not a recording. Name a file in it.");
            throw record_error("Cannot read " + path + ": " + std::strerror(errno) + ".");
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // Trims the slack, so the size is exactly the bytes read.
    bytes.resize(filled);
    return bytes;
}

std::string readtextfile(const std::string& path)
{
    return textfrombytes(readbinaryfile(path), path);
}

bool looksliketext(std::string_view bytes)
{
    constexpr std::size_t judged = 4096;
    // Counts as a text byte: printable ASCII except DEL, every byte above 0x7f, and tab, newline,
    // carriage return and form feed.
    auto textbyte = [](unsigned char c) { return c >= 0x20 ? c != 0x7f : c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    const bool little_endian = bytes.starts_with("\xFF\xFE"), big_endian = bytes.starts_with("\xFE\xFF");
    if (little_endian || big_endian) {
        // UTF-16: each unit of ASCII text is its byte and a NUL.
        bytes = bytes.substr(2, judged);
        bool digit = false;
        for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
            const auto low = static_cast<unsigned char>(bytes[little_endian ? k : k + 1]);
            const auto high = static_cast<unsigned char>(bytes[little_endian ? k + 1 : k]);
            if (high != 0 || !textbyte(low))
                return false;
            digit = digit || (low >= '0' && low <= '9');
        }
        // Text must hold a digit, so an empty or digit-free start counts as not text and
        // readrecording sends it to the annotation reader.
        return digit;
    }
    bytes = bytes.substr(0, judged);
    bool digit = false;
    for (const char c : bytes) {
        if (!textbyte(static_cast<unsigned char>(c)))
            return false;
        digit = digit || (c >= '0' && c <= '9');
    }
    return digit;
}

std::string textfrombytes(std::string text, const std::string& path)
{
    // A UTF-8 mark is dropped silently, but a UTF-16 mark is an error, since only single-byte text
    // is read.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    else if (text.size() >= 2 && (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0))
        throw record_error(path + " is UTF-16 text; save it as UTF-8 or plain ASCII text.");
    // The offset is counted after any removed UTF-8 mark, so it is three less than the offset in
    // the file when a mark was present.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        char where[32];
        std::snprintf(where, sizeof where, "%zu", nul);
        throw record_error(path + " is not a text file (a NUL byte at offset " + where +
                           "). An annotation record needs its header NAME.hea beside it, "
                           "or --format wfdb --frequency F.");
    }
    return text;
}

std::string quotedtoken(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        // The limit counts characters already shown, each escape counting four. A token of 30
        // letters shows its first 24 and then "...".
        if (shown.size() >= 24) {
            shown += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return "'" + shown + "'";
}

}  // namespace velmora
