#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "numeric/enginethreads.h"

namespace velmora {

// Runs produce(chunk, slot) for chunks 0..chunks-1 side by side on `threads`
// threads (the calling thread among them), and consume(chunk, slot) for
// every chunk once, in chunk order and one at a time, on whichever thread
// is free when the chunk is due: no thread waits on another to hand its
// results on. slot (0..slots-1) names the caller's buffer the chunk is
// produced into; a slot is reused only after its chunk was consumed, so
// slots bound the memory, and twice as many slots as threads keep every
// thread busy. Neither may throw or end the run (other threads would be left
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
    std::mutex consuming;                  // held by the thread consuming
    // Per slot, the chunk produced into it last (-1: none yet).
    const std::unique_ptr<std::atomic<long long>[]> ready(new std::atomic<long long>[static_cast<std::size_t>(slots)]);
    for (int s = 0; s < slots; s++)
        ready[s].store(-1);

    // Consumes the chunks that are due and ready, unless another thread is
    // at it; a chunk that becomes ready just as that thread stops is seen by
    // the check after the lock is let go.
    auto consumeready = [&] {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(consuming, std::try_to_lock);
                if (!lock.owns_lock())
                    return;
                for (long long due = consumed.load(); due < chunks && ready[due % slots].load() == due;
                     due = consumed.load()) {
                    consume(due, static_cast<int>(due % slots));
                    consumed.store(due + 1);
                    consumed.notify_all();
                }
            }
            const long long due = consumed.load();
            if (due >= chunks || ready[due % slots].load() != due)
                return;
        }
    };

    runparts(threads, [&](int) {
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
            consumeready();
        }
    });
}

}  // namespace velmora
