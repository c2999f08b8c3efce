#pragma once

namespace velmora {

// The vector instruction sets the fast stages have kernels for, narrowest
// first.
enum class simd_level {
    plain,   // what the compiler makes of the plain loops: runs anywhere
    avx2,    // 4 doubles per register
    avx512,  // 8 doubles per register
};

// The widest level this processor (and its operating system) supports:
// the one place where the fast stages' kernels are chosen.
simd_level cpusimd();

// "plain", "avx2" or "avx512", for benchmarks and test names.
const char* simdname(simd_level level);

}  // namespace velmora
