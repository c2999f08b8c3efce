#pragma once

// One-based arrays. A vector for lo..hi is one block of hi - lo + 2 elements
// whose first element (index lo - 1) is a spare; a matrix is a block of row
// pointers over one contiguous, row-major data block, both with a spare in
// front. Contents are not initialised. A failed creation ends the run through
// runerror with the fixed message of its kind; so does an array whose last
// index is INT_MAX, which no int loop can walk to its end.

namespace velmora {

double* vector(int lo, int hi);
int* ivector(int lo, int hi);
double** matrix(int rlo, int rhi, int clo, int chi);

// Resizes the block of a vector made for 1..hi to count doubles (indices 0
// to count - 1), keeping its contents; returns the new pointer, or nullptr
// with the old block untouched when the allocator refuses.
double* resize_vector(double* p, long long count);

void release_vector(double* p, int lo, int hi);
void release_ivector(int* p, int lo, int hi);
void release_matrix(double** m, int rlo, int rhi, int clo, int chi);

}  // namespace velmora
