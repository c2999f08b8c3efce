/*
 * Checks the two option readers against tables of texts: readoptionnumber for doubles and
 * readoptionwhole for ints. Each case starts the output at -99, and no accepted case expects that
 * value. So the second expectation tells apart a reader that wrote its result from one that left
 * the value alone on refusal.
 */
#include "numeric/optionnumbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace velmora {
namespace {

TEST(OptionNumbers, TakeTheWholeTextOrNothing)
{
    struct real_case {
        const char* text;
        bool ok;
        double value;
    };
    // A leading space is accepted, but trailing text, an empty text, inf, nan and 1e999 (beyond
    // double range) are refused.
    for (const real_case& c : {real_case{"2.5", true, 2.5}, real_case{"-1e3", true, -1000.0},
                               real_case{" 7", true, 7.0}, real_case{"", false, 0.0}, real_case{"2.5s", false, 0.0},
                               real_case{"inf", false, 0.0}, real_case{"nan", false, 0.0},
                               real_case{"1e999", false, 0.0}}) {
        double value = -99.0;
        EXPECT_EQ(readoptionnumber(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99.0) << c.text << ": a refused text leaves the value alone";
    }

    struct whole_case {
        const char* text;
        bool ok;
        int value;
    };
    // INT_MAX is accepted, while INT_MAX + 1 and INT_MIN - 1 are refused. So are a value past
    // 64-bit range, a fraction and texts with no digits.
    for (const whole_case& c : {whole_case{"12", true, 12}, whole_case{"-3", true, -3},
                                whole_case{"2147483647", true, INT_MAX}, whole_case{"2147483648", false, 0},
                                whole_case{"-2147483649", false, 0}, whole_case{"99999999999999999999", false, 0},
                                whole_case{"1.5", false, 0}, whole_case{"", false, 0}, whole_case{"x", false, 0}}) {
        int value = -99;
        EXPECT_EQ(readoptionwhole(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
    }
}

}  // namespace
}  // namespace velmora
