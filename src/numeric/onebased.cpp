#include "numeric/onebased.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "numeric/failurescope.h"
#include "numeric/runerror.h"

namespace velmora {

namespace {

// malloc of count elements of `size` bytes, or nullptr when the count is not
// positive or the byte size does not fit: such a request is a failed creation,
// never an arithmetic overflow.
void* allocate(long long count, std::size_t size)
{
    if (count < 1 || static_cast<unsigned long long>(count) > SIZE_MAX / size)
        return nullptr;
    void* block = std::malloc(static_cast<std::size_t>(count) * size);
    failure_scope::track(block);
    return block;
}

void release(void* block)
{
    failure_scope::untrack(block);
    std::free(block);
}

// The stages walk an array with an int up to and including its last index,
// so an array may not end at INT_MAX: the step past it would overflow. Such
// an array is a failed creation, as one too large for the memory is.
bool walkable(int hi)
{
    return hi < INT_MAX;
}

}  // namespace

double* vector(int lo, int hi)
{
    if (!walkable(hi))
        runerror("allocation failure in vector()");
    auto* block = static_cast<double*>(allocate(static_cast<long long>(hi) - lo + 2, sizeof(double)));
    if (block == nullptr)
        runerror("allocation failure in vector()");
    return block + 1 - lo;
}

int* ivector(int lo, int hi)
{
    if (!walkable(hi))
        runerror("allocation failure in ivector()");
    auto* block = static_cast<int*>(allocate(static_cast<long long>(hi) - lo + 2, sizeof(int)));
    if (block == nullptr)
        runerror("allocation failure in ivector()");
    return block + 1 - lo;
}

double** matrix(int rlo, int rhi, int clo, int chi)
{
    const long long nrow = static_cast<long long>(rhi) - rlo + 1;
    const long long ncol = static_cast<long long>(chi) - clo + 1;

    // A matrix needs at least one row and one column: m[rlo] is always set.
    auto* rows = (nrow < 1 || !walkable(rhi)) ? nullptr : static_cast<double**>(allocate(nrow + 1, sizeof(double*)));
    if (rows == nullptr)
        runerror("allocation failure 1 in matrix()");
    double** m = rows + 1 - rlo;

    // nrow and ncol are below 2^32, so their product cannot overflow.
    auto* data = (ncol < 1 || !walkable(chi)) ? nullptr : static_cast<double*>(allocate(nrow * ncol + 1, sizeof(double)));
    if (data == nullptr)
        runerror("allocation failure 2 in matrix()");
    m[rlo] = data + 1 - clo;
    for (long long i = rlo + 1LL; i <= rhi; i++)
        m[i] = m[i - 1] + ncol;
    return m;
}

double* resize_vector(double* p, long long count)
{
    if (count < 1 || static_cast<unsigned long long>(count) > SIZE_MAX / sizeof(double))
        return nullptr;
    // The block is tracked under its new address once moved, and under the
    // old one again if the allocator refused.
    failure_scope::untrack(p);
    void* grown = std::realloc(p, static_cast<std::size_t>(count) * sizeof(double));
    failure_scope::track(grown != nullptr ? grown : p);
    return static_cast<double*>(grown);
}

void release_vector(double* p, int lo, int /*hi*/)
{
    release(p + lo - 1);
}

void release_ivector(int* p, int lo, int /*hi*/)
{
    release(p + lo - 1);
}

void release_matrix(double** m, int rlo, int /*rhi*/, int clo, int /*chi*/)
{
    release(m[rlo] + clo - 1);
    release(m + rlo - 1);
}

}  // namespace velmora
