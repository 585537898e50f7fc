// A read names every byte the next write would change.
#include "helpers.hpp"

#include "kit/read_rows53.hpp"
#include "kit/walk/held_image.hpp"
#include "rich_channels.hpp"

#include <boost/format.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace k53old_test {
namespace read_check_test {

TEST(korda53l_read_check, groups_past_their_count_spare_bits_and_a_kinds_own_sizes_are_named)
{
    read_rows53::unkept_bytes_are_named(configured(false, false));
}

TEST(korda53l_read_check, places_moving_with_a_channels_kind_or_a_loops_record_are_named)
{
    read_rows53::kind_places_are_named(configured(false, false));
}

// A timer's spare bit (byte 0, bit 5), which every write gives as zero, is told with both values.
TEST(korda53l_read_check, a_spare_bit_of_a_timer_is_named_with_both_values)
{
    auto base = std::make_unique<korda53l>();
    add_channels(*base);
    held_image::image held = held_image::written(*base);
    unsigned const at = base->addr(base->profile().memory.timers);
    unsigned const was = held.mem[at];
    held.mem[at] = (unsigned char)(was | 0x20);
    std::vector<std::wstring> notes;
    held_image::read_from<korda53l>(held, &notes);
    std::wstring const expected =
        (boost::wformat(L": байт 0 — в контроллере %02X, при записи будет %02X") % (was | 0x20) % was).str();
    EXPECT_THAT(notes, testing::ElementsAre(testing::EndsWith(expected)));
}

} // namespace read_check_test
} // namespace k53old_test
