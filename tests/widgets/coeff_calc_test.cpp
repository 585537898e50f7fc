/*
 * Checks calc_coeffs with one table: each row gives two points of real and shown values, a scale
 * and the coefficients held so far, with the pair expected back or nothing. The points helper
 * builds the input, and a single loop compares the results and names the row that differs.
 */
#include "editors/coeff_editor.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace widgets_test {
namespace coeff_calc_test {

namespace {

using kit::calc_coeffs;
using kit::coeff_input;

struct coeff_case {
    const char* name;
    coeff_input in;
    // Empty when both points have the same real value, in square mode too.
    std::optional<std::pair<int, int>> out;
};

coeff_input points(double r1, double d1, double r2, double d2, float low = 0, float high = 100, bool square = false,
                   int m = 0, int n = 0)
{
    coeff_input in;
    in.real1 = r1;
    in.shown1 = d1;
    in.real2 = r2;
    in.shown2 = d2;
    in.scale_low = low;
    in.scale_high = high;
    in.square = square;
    in.m = m;
    in.n = n;
    return in;
}

TEST(coeff_calc, slope_and_offset_from_two_points)
{
    // A shown value 0.5 too high on a span of 100 gives an offset of -10, and 0.1 gives -2: twenty
    // units per hundredth of the span, sign reversed.
    const coeff_case cases[] = {
        {"scale ends unchanged", points(0, 0, 100, 100), std::pair(0, 0)},
        {"small slope and offset", points(0, 0.1, 100, 100.2), std::pair(-2, -2)},
        {"slope 0.9 clamped", points(0, 0, 100, 90), std::pair(99, 0)},
        {"slope 1.1 clamped", points(0, 0, 100, 110), std::pair(-99, 0)},
        {"offset on a shifted scale", points(20, 20.5, 120, 120.5, 20, 120), std::pair(0, -10)},
        {"square: only n from point 1", points(0, 0.2, 0, 0, 0, 100, true, 7, 3), std::nullopt},
        {"square: n", points(0, 0.2, 50, 0, 0, 100, true, 7, 3), std::pair(7, -4)},
        {"equal real values", points(5, 1, 5, 2), std::nullopt},
        // No span: n stays, m still follows the slope; nothing divides by zero.
        {"zero span", points(0, 0, 100, 90, 50, 50, false, 4, 6), std::pair(99, 6)},
        {"zero span square", points(0, 1, 10, 0, 50, 50, true, 4, 6), std::pair(4, 6)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc_coeffs(c.in), c.out) << c.name;
}

} // namespace

} // namespace coeff_calc_test
} // namespace widgets_test
