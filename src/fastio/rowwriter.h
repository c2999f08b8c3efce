#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "fastio/resultwriter.h"
#include "numeric/orderedchunks.h"

namespace velmora {

namespace rowwriting {

constexpr long long chunk_rows = 8192;       // rows formatted at a time
constexpr std::size_t chunk_bytes = 1 << 19;  // text buffered per chunk
constexpr int most_threads = 8;               // output does not gain from more

}  // namespace rowwriting

// Writes rows 0..count-1 of a result file through writer, in order.
// format_row(row, out) writes one row of at most max_row bytes at out and
// returns its end. With more than one thread the rows are formatted in
// chunks side by side, in two buffers per thread, and each finished chunk is
// written in order by whichever thread is free; format_row is then called
// from several threads at once and may only touch what belongs to its own
// row.
template <class FormatRow>
void writerows(resultwriter& writer, long long count, std::size_t max_row, int threads, const FormatRow& format_row)
{
    using namespace rowwriting;
    if (count <= 0)
        return;
    threads = std::min(threads, most_threads);
    const long long chunks = (count + chunk_rows - 1) / chunk_rows;
    if (threads <= 1 || chunks <= 1) {
        for (long long row = 0; row < count; row++)
            writer.commit(format_row(row, writer.reserve(max_row)));
        return;
    }

    // A chunk's text, and how many of its rows fit: the rest are formatted
    // by the thread that writes it, straight into the writer.
    struct chunk_text {
        std::vector<char> text;
        std::size_t used = 0;
        long long rows_done = 0;
    };
    std::vector<chunk_text> slots;
    try {
        slots.resize(static_cast<std::size_t>(2 * threads));
        for (chunk_text& slot : slots)
            slot.text.resize(chunk_bytes + max_row);
        writer.reserve(max_row);  // so that writing never allocates
    } catch (const std::bad_alloc&) {
        // No memory for the buffers: one row at a time, as with one thread.
        slots.clear();
        for (long long row = 0; row < count; row++)
            writer.commit(format_row(row, writer.reserve(max_row)));
        return;
    }

    orderedchunks(
        chunks, threads, static_cast<int>(slots.size()),
        [&](long long chunk, int s) {
            chunk_text& slot = slots[static_cast<std::size_t>(s)];
            const long long first = chunk * chunk_rows;
            const long long last = std::min(count, first + chunk_rows);
            char* out = slot.text.data();
            const char* const limit = out + chunk_bytes;
            long long row = first;
            for (; row < last && out <= limit; row++)
                out = format_row(row, out);
            slot.used = static_cast<std::size_t>(out - slot.text.data());
            slot.rows_done = row - first;
        },
        [&](long long chunk, int s) {
            const chunk_text& slot = slots[static_cast<std::size_t>(s)];
            writer.write(slot.text.data(), slot.used);
            const long long last = std::min(count, (chunk + 1) * chunk_rows);
            for (long long row = chunk * chunk_rows + slot.rows_done; row < last; row++)
                writer.commit(format_row(row, writer.reserve(max_row)));
        });
}

}  // namespace velmora
