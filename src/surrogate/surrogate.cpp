/*
 * Converts surrogate kinds to and from their names, and makes one surrogate of either kind. The
 * generator is seeded from the series and its id, so the same inputs always give the same
 * surrogate.
 */
#include "surrogate/surrogate.h"

#include <algorithm>

#include "surrogate/iaaft.h"
#include "surrogate/randomstream.h"

namespace velmora {

const char* surrogatekindname(surrogate_kind kind)
{
    // Any kind other than shuffle is named "iaaft".
    return kind == surrogate_kind::shuffle ? "shuffle" : "iaaft";
}

bool readsurrogatekind(const std::string& name, surrogate_kind* kind)
{
    // kind is written only when the name matches; on false it is left as it was.
    if (name == "iaaft")
        *kind = surrogate_kind::iaaft;
    else if (name == "shuffle")
        *kind = surrogate_kind::shuffle;
    else
        return false;
    return true;
}

made_surrogate makesurrogate(std::span<const double> values, surrogate_kind kind, const surrogate_id& id)
{
    // Both kinds draw their first permutation from this same generator, so a shuffle and an iaaft
    // with the same id start from the same order.
    std::mt19937_64 generator = surrogategenerator(id.seed, values, id.window, id.number);
    made_surrogate made;
    made.values.resize(values.size());
    if (kind == surrogate_kind::shuffle) {
        std::copy(values.begin(), values.end(), made.values.begin());
        shuffleinplace(made.values, generator);
        return made;
    }
    // Runs with the default cap, iaaft_iteration_cap.
    const iaaft_outcome outcome = iaaft(values, made.values, generator);
    made.iterations = outcome.iterations;
    made.converged = outcome.converged;
    return made;
}

}  // namespace velmora
