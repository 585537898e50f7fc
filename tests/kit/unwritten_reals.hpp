#pragma once
// A controller whose record of an input out of use was never written: FF FF FF FF (a NaN) where a
// real of it stands. The read keeps it, validation lets it through with a warning, and the write,
// straight away or after the document is saved and reopened, gives the controller the same bytes.

#include "kit/exchange_checks.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace test_doubles {

// `d` holds `marker`, found once in its image, in the real of an input out of use; `warning` is
// the record validation gives for it ("0 <cause> <text>"), beside those of the image read without
// it. make() gives an empty controller.
template <class Device, class Make>
void check_unwritten_real(Device const& d, float marker, std::string const& warning, Make make)
{
    auto ctl = make();
    d.write(ctl);
    std::uint32_t const bits = std::bit_cast<std::uint32_t>(marker);
    unsigned char const le[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                 static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    auto const at = std::search(ctl.mem.begin(), ctl.mem.end(), le, le + 4);
    ASSERT_NE(at, ctl.mem.end()) << "the marker is written";
    ASSERT_EQ(std::search(at + 1, ctl.mem.end(), le, le + 4), ctl.mem.end()) << "the marker stands once";
    // What the image gives without the erased real: the warning stands beside it.
    Device plain;
    plain.read(ctl);
    std::multiset<std::string> expected;
    for (auto const& r : records(plain))
        expected.insert(r);
    std::fill_n(at, 4, 0xFF);
    // What the device read without it writes, with the erased real in its place.
    auto expected_image = make();
    plain.write(expected_image);
    auto const offset = at - ctl.mem.begin();
    std::fill_n(expected_image.mem.begin() + offset, 4, 0xFF);

    expected.insert(warning);
    // The records that differ from those expected, each after "+" (more) or "-" (missing).
    auto const records_of = [&expected](Device const& x) {
        auto const all = records(x);
        std::multiset<std::string> const got(all.begin(), all.end());
        std::vector<std::string> diff;
        std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::back_inserter(diff));
        for (auto& r : diff)
            r = "+" + r;
        std::vector<std::string> missing;
        std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(missing));
        for (auto const& r : missing)
            diff.push_back("-" + r);
        return diff;
    };

    Device back;
    back.read(ctl);
    EXPECT_EQ(records_of(back), std::vector<std::string>{});
    auto again = make();
    back.write(again);
    EXPECT_TRUE(again.mem == expected_image.mem) << "the write gives back what was read";
    EXPECT_NO_THROW(back.verify(ctl));

    Device reopened;
    sim::load_document(reopened, sim::document(back));
    EXPECT_EQ(records_of(reopened), std::vector<std::string>{});
    auto third = make();
    reopened.write(third);
    EXPECT_TRUE(third.mem == expected_image.mem) << "the reopened document writes the same bytes";
}

} // namespace test_doubles
