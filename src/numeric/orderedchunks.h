#pragma once

#include <atomic>
#include <memory>

#include "numeric/enginethreads.h"

namespace velmora {

// Runs produce(chunk, slot) for chunks 0..chunks-1 side by side on
// `threads` threads of their own, and consume(chunk, slot) for each on the
// calling thread in chunk order, as soon as it is produced; the calling
// thread waits meanwhile, and produces any chunk no other thread has taken.
// With one thread everything runs on the calling thread. slot (0..slots-1)
// names the caller's buffer the chunk is produced into; a slot is reused
// only after its chunk was consumed, so slots bound the memory, and more
// slots than threads keep the producers busy while the calling thread
// consumes. Neither may throw or end the run (producers would be left
// waiting): every check that can stop the run belongs before or after.
template <class Produce, class Consume>
void orderedchunks(long long chunks, int threads, int slots, const Produce& produce, const Consume& consume)
{
    if (chunks <= 0)
        return;
    if (threads <= 1 || slots <= 1 || chunks == 1) {
        for (long long chunk = 0; chunk < chunks; chunk++) {
            produce(chunk, 0);
            consume(chunk, 0);
        }
        return;
    }

    std::atomic<long long> next_chunk{0};  // the first chunk nobody has taken
    std::atomic<long long> consumed{0};    // chunks consumed, in order
    // Per slot, the chunk produced into it last (-1: none yet).
    const std::unique_ptr<std::atomic<long long>[]> ready(new std::atomic<long long>[static_cast<std::size_t>(slots)]);
    for (int s = 0; s < slots; s++)
        ready[s].store(-1);

    auto producer = [&] {
        for (;;) {
            const long long chunk = next_chunk.fetch_add(1);
            if (chunk >= chunks)
                return;
            const int slot = static_cast<int>(chunk % slots);
            // The slot is free once the chunk that used it before is consumed.
            for (long long done = consumed.load(); done <= chunk - slots; done = consumed.load())
                consumed.wait(done);
            produce(chunk, slot);
            ready[slot].store(chunk);
            ready[slot].notify_all();
        }
    };

    auto consumer = [&] {
        for (long long chunk = 0; chunk < chunks; chunk++) {
            const int slot = static_cast<int>(chunk % slots);
            long long untaken = chunk;
            if (next_chunk.compare_exchange_strong(untaken, chunk + 1)) {
                produce(chunk, slot);
            } else {
                for (long long got = ready[slot].load(); got != chunk; got = ready[slot].load())
                    ready[slot].wait(got);
            }
            consume(chunk, slot);
            consumed.store(chunk + 1);
            consumed.notify_all();
        }
    };

    runparts(threads + 1, [&](int part) {
        if (part == 0)
            consumer();
        else
            producer();
    });
}

}  // namespace velmora
