/*
 * Collects text in a buffer and hands it to the file through put, which stops writing after the
 * first short fwrite. Rows are formatted in place via reserve and commit; write copies small
 * blocks into the buffer. Flush and the destructor empty it.
 */
#include "fastio/resultwriter.h"

#include <cstring>

namespace velmora {

resultwriter::resultwriter(std::FILE* file, std::size_t capacity) : file_(file), buffer_(capacity < 1 ? 1 : capacity)
{
}

resultwriter::~resultwriter()
{
    flush();
}

void resultwriter::put(const char* data, std::size_t size)
{
    if (failed_ || size == 0)
        return;
    if (std::fwrite(data, 1, size, file_) != size)
        failed_ = true;
}

char* resultwriter::reserve(std::size_t size)
{
    if (buffer_.size() - used_ < size) {
        flush();
        // Flushing leaves the buffer empty, so only a request larger than the whole buffer makes
        // it grow, e.g. a capacity of 1 and a size of 10 gives 10 bytes.
        if (buffer_.size() < size)
            buffer_.resize(size);
    }
    return buffer_.data() + used_;
}

void resultwriter::write(const char* data, std::size_t size)
{
    if (size >= buffer_.size() / 4) {
        // The buffered text goes out first so that the order of bytes is kept.
        flush();
        put(data, size);
        return;
    }
    char* room = reserve(size);
    std::memcpy(room, data, size);
    commit(room + size);
}

void resultwriter::flush()
{
    put(buffer_.data(), used_);
    used_ = 0;
}

}  // namespace velmora
