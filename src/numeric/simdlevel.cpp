#include "numeric/simdlevel.h"

namespace velmora {

simd_level cpusimd()
{
    // The compiler's run-time check also asks the operating system whether
    // it saves the wide registers.
    static const simd_level level = __builtin_cpu_supports("avx512f") ? simd_level::avx512
                                    : __builtin_cpu_supports("avx2")  ? simd_level::avx2
                                                                      : simd_level::plain;
    return level;
}

const char* simdname(simd_level level)
{
    switch (level) {
    case simd_level::avx512: return "avx512";
    case simd_level::avx2: return "avx2";
    case simd_level::plain: break;
    }
    return "plain";
}

}  // namespace velmora
