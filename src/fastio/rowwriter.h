#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

#include "fastio/resultwriter.h"
#include "numeric/enginethreads.h"

namespace velmora {

namespace rowwriting {

constexpr long long chunk_rows = 16384;      // rows formatted at a time
constexpr std::size_t chunk_bytes = 1 << 20;  // text buffered per chunk
constexpr int most_threads = 8;               // output does not gain from more

// One chunk's text on its way from the thread that formats it to the file.
struct chunk_slot {
    std::vector<char> text;
    std::size_t used = 0;
    long long rows_done = 0;               // rows of the chunk in text; the rest did not fit
    std::atomic<long long> ready_chunk{-1};  // the chunk whose text this is
};

}  // namespace rowwriting

// Writes rows 0..count-1 of a result file through writer, in order.
// format_row(row, out) writes one row of at most max_row bytes at out and
// returns its end. With more than one thread the rows are formatted in
// chunks side by side, in a bounded number of buffers, while the calling
// thread writes the finished chunks in order (and formats any chunk no other
// thread has taken); format_row is then called from several threads at once
// and may only touch what belongs to its own row.
template <class FormatRow>
void writerows(resultwriter& writer, long long count, std::size_t max_row, int threads, const FormatRow& format_row)
{
    using namespace rowwriting;
    if (count <= 0)
        return;
    const long long chunks = (count + chunk_rows - 1) / chunk_rows;
    threads = std::min(threads, most_threads);
    if (threads <= 1 || chunks <= 1) {
        for (long long row = 0; row < count; row++)
            writer.commit(format_row(row, writer.reserve(max_row)));
        return;
    }

    const int slot_count = 2 * threads;
    std::vector<chunk_slot> slots(static_cast<std::size_t>(slot_count));
    for (chunk_slot& slot : slots)
        slot.text.resize(chunk_bytes + max_row);
    std::atomic<long long> next_chunk{0};
    std::atomic<long long> written{0};

    auto format = [&](long long chunk) {
        chunk_slot& slot = slots[static_cast<std::size_t>(chunk % slot_count)];
        const long long first = chunk * chunk_rows;
        const long long last = std::min(count, first + chunk_rows);
        char* out = slot.text.data();
        const char* const limit = out + chunk_bytes;
        long long row = first;
        for (; row < last && out <= limit; row++)
            out = format_row(row, out);
        slot.used = static_cast<std::size_t>(out - slot.text.data());
        slot.rows_done = row - first;
    };

    auto helper = [&] {
        for (;;) {
            const long long chunk = next_chunk.fetch_add(1);
            if (chunk >= chunks)
                return;
            // The slot is free once the chunk that used it before is written.
            for (long long done = written.load(); done <= chunk - slot_count; done = written.load())
                written.wait(done);
            format(chunk);
            chunk_slot& slot = slots[static_cast<std::size_t>(chunk % slot_count)];
            slot.ready_chunk.store(chunk);
            slot.ready_chunk.notify_all();
        }
    };

    auto writeinorder = [&] {
        for (long long chunk = 0; chunk < chunks; chunk++) {
            chunk_slot& slot = slots[static_cast<std::size_t>(chunk % slot_count)];
            long long untaken = chunk;
            if (next_chunk.compare_exchange_strong(untaken, chunk + 1)) {
                format(chunk);
            } else {
                for (long long ready = slot.ready_chunk.load(); ready != chunk; ready = slot.ready_chunk.load())
                    slot.ready_chunk.wait(ready);
            }
            writer.write(slot.text.data(), slot.used);
            const long long last = std::min(count, (chunk + 1) * chunk_rows);
            for (long long row = chunk * chunk_rows + slot.rows_done; row < last; row++)
                writer.commit(format_row(row, writer.reserve(max_row)));
            written.store(chunk + 1);
            written.notify_all();
        }
    };

    runparts(threads, [&](int part) {
        if (part == 0)
            writeinorder();
        else
            helper();
    });
}

}  // namespace velmora
