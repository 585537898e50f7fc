/*
 * Pins down how a numeric text or double is read as an int when it does not fit one exactly.
 */
#include "platform/dom/value.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace value_test {

namespace hl = htmlayout;

TEST(value, a_number_past_every_int_reads_as_the_nearest_int)
{
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    struct row {
        const wchar_t* text;
        int as_int;
    };
    // Values past either end stop at that end, and fractions are cut toward zero: 255.9 gives 255
    // and -0.5 gives 0.
    const row rows[] = {
        {L"12345678901", most},
        {L"2147483648", most},
        {L"-2147483649", least},
        {L"-12345678901", least},
        {L"1e300", most},
        {L"-1e300", least},
        {L"2147483647", most},
        {L"-2147483648", least},
        {L"-1", -1},
        {L"255.9", 255},
        {L"-0.5", 0},
    };
    for (const row& r : rows) {
        const hl::value v = hl::value::from_string(r.text);
        EXPECT_EQ(v.get(7), r.as_int) << "row " << (&r - rows);
    }
    // Not-a-number and infinity yield the caller's default, here 7, whereas the finite 1e300
    // yields the largest int.
    EXPECT_EQ(hl::value(std::numeric_limits<double>::quiet_NaN()).get(7), 7);
    EXPECT_EQ(hl::value(std::numeric_limits<double>::infinity()).get(7), 7);
}

} // namespace value_test
