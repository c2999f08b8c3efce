#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

namespace velmora {

// Gathers the text of a result file in a large buffer and hands it to the
// open file in few, large writes. A failed write (a full disk) leaves the
// file's error indicator set, so that closing the file reports it, and every
// later write is skipped.
class resultwriter {
public:
    static constexpr std::size_t default_capacity = 1 << 18;

    explicit resultwriter(std::FILE* file, std::size_t capacity = default_capacity);
    ~resultwriter();  // flushes what is left
    resultwriter(const resultwriter&) = delete;
    resultwriter& operator=(const resultwriter&) = delete;

    // Room for at least size bytes at the returned pointer, after handing
    // the buffer to the file if it has less room; commit then takes the end
    // of what was written there.
    char* reserve(std::size_t size);
    void commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }

    // Appends size bytes; a block of a quarter of the buffer or more goes to
    // the file directly, after what is buffered.
    void write(const char* data, std::size_t size);

    // Hands the buffered text to the file (not to the disk: the file's own
    // close does that).
    void flush();

    // True once any write has failed.
    bool failed() const { return failed_; }

private:
    void put(const char* data, std::size_t size);

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace velmora
