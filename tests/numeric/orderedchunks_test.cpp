/*
 * Runs orderedchunks over every mix of thread, slot and chunk counts. The producer stores chunk *
 * chunk in its slot, and the consumer reads that slot back. The consumer records the chunk if the
 * slot still holds its square and -1 otherwise. So a chunk consumed out of order, from the wrong
 * slot or after being overwritten breaks the match with 0..chunks-1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numeric/orderedchunks.h"

namespace velmora {
namespace {

// Every chunk is produced once, into the slot it is consumed from, and
// consumed in order, whatever the threads and slots.
TEST(OrderedChunks, ConsumesEveryChunkInOrderFromItsSlot)
{
    for (int threads : {1, 2, 3, 5}) {
        for (int slots : {1, 2, 3, 8}) {
            // Zero chunks checks that nothing is consumed; with produced empty, any produce call
            // would index past its end.
            for (long long chunks : {0LL, 1LL, 2LL, 7LL, 100LL}) {
                // -1 is never a square, so consuming from a slot that was never produced into
                // records -1.
                std::vector<long long> slot_content(static_cast<std::size_t>(slots), -1);
                std::vector<int> produced(static_cast<std::size_t>(chunks), 0);
                std::vector<long long> consumed;
                orderedchunks(
                    chunks, threads, slots,
                    [&](long long chunk, int slot) {
                        produced[static_cast<std::size_t>(chunk)]++;
                        slot_content[static_cast<std::size_t>(slot)] = chunk * chunk;
                    },
                    [&](long long chunk, int slot) {
                        consumed.push_back(slot_content[static_cast<std::size_t>(slot)] == chunk * chunk ? chunk : -1);
                    });
                std::vector<long long> expected;
                for (long long c = 0; c < chunks; c++)
                    expected.push_back(c);
                EXPECT_EQ(consumed, expected) << threads << " threads, " << slots << " slots";
                // Each chunk must be produced exactly once: a count of 0 or 2 fails here even when
                // the consumed order is right.
                for (int count : produced)
                    EXPECT_EQ(count, 1);
            }
        }
    }
}

}  // namespace
}  // namespace velmora
