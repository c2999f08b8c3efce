#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora {

enum class surrogate_kind {
    iaaft,    // same values, nearly the same amplitude spectrum (iaaft.h)
    shuffle,  // same values in a random order: every correlation destroyed
};

// "iaaft" or "shuffle".
const char* surrogatekindname(surrogate_kind kind);

// Reads a kind's name; false when the name is none of them.
bool readsurrogatekind(const std::string& name, surrogate_kind* kind);

// Which surrogate: the user's seed, the window of the recording it stands
// for (0 for the whole recording) and its number among the surrogates
// (0, 1, ...). With the series' values these decide it completely.
struct surrogate_id {
    std::uint64_t seed = 1;
    std::uint64_t window = 0;
    std::uint64_t number = 0;
};

struct made_surrogate {
    std::vector<double> values;
    int iterations = 0;      // iaaft steps (0 for shuffle)
    bool converged = false;  // iaaft stopped because the ranks held
};

// A surrogate of any interval series (a recording's, or a window's).
made_surrogate makesurrogate(std::span<const double> values, surrogate_kind kind, const surrogate_id& id);

}  // namespace velmora
