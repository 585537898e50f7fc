// Timers: the 4-byte record, documents and the equality that verification uses.
#include "family53/timers.hpp"

#include "common/s11n/storage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace timers_test {

namespace {

using namespace ::kit::family53;
using ::kit::basic_delay;
using ::kit::delay_traits;

std::vector<std::uint8_t> packed(timer const& t)
{
    std::vector<std::uint8_t> r(timer::RECORD_SIZE, 0);
    t.pack(r.data(), timer::RECORD_SIZE);
    return r;
}

timer make(bool enabled, timer_type_definition::value_type type, unsigned chnum, limit_definition::value_type lim,
           basic_delay<delay_traits> len, bool front)
{
    timer t;
    t.set_enabled(enabled);
    t.set_type(type);
    t.set_chnum(chnum);
    t.set_chlim(lim);
    t.set_len(len);
    t.set_front(front);
    return t;
}

} // namespace

// In the first row channel 300 is 0x012C, stored low byte first, and the count 20 is the last
// byte, 0x14. Bit 4 of the first byte follows front: clear in 0xCF, set in the third row. The
// default timer's 0x10 therefore means that front starts out true.
TEST(timer_record, bytes_and_back)
{
    struct {
        timer t;
        std::vector<std::uint8_t> bytes;
    } const cases[] = {
        {make(true, timer_type_definition::independent, 300, limit_definition::HH, {20, true}, false),
         {0xCF, 0x2C, 0x01, 0x14}},
        {timer(), {0x10, 0, 0, 0}},
        {make(false, timer_type_definition::follower, 0x1FF, limit_definition::L, {255, false}, true),
         {0x01 | 1 << 2 | 0x10, 0xFF, 0x01, 0xFF}},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(packed(c.t), c.bytes);
        timer back;
        back.unpack(c.bytes.data(), timer::RECORD_SIZE);
        EXPECT_TRUE(back == c.t);
        // The count alone does not fix the duration, since a coarse count lasts fifty times as
        // long as a fine one, so the flag is checked by itself.
        EXPECT_EQ(back.len().is_coarse(), c.t.len().is_coarse());
    }
}

TEST(timer_record, reserved_bit_is_ignored_and_written_clear)
{
    std::uint8_t const with_bit5[] = {0xCF | 0x20, 0x2C, 0x01, 0x14};
    timer t;
    // The first byte is 0xEF here; bit 5 is dropped on the way through, which leaves 0xCF.
    t.unpack(with_bit5, 4);
    EXPECT_EQ(packed(t), (std::vector<std::uint8_t>{0xCF, 0x2C, 0x01, 0x14}));
}

TEST(timer_list, documents_and_equality)
{
    timer_list list;
    list[3] = make(true, timer_type_definition::inverse, 476, limit_definition::H, {7, true}, false);
    s11n::storage node;
    list.save(node);
    unsigned timers = 0;
    // Only children named timer add 1. Ten are expected although just slot 3 was changed, so
    // untouched timers are saved too.
    for (auto const& c : node)
        timers += c.name() == L"timer";
    EXPECT_EQ(timers, 10u);
    timer_list back;
    back.load(node);
    EXPECT_TRUE(back == list);
    // Seven coarse counts of 5 s give 35 s.
    EXPECT_EQ(back[3].len().seconds(), 35.f);
    EXPECT_EQ(back[3].name(), L"Таймер 4");

    // Two disabled timers that differ otherwise are unequal; verification lets them pass.
    timer a, b = make(false, timer_type_definition::independent, 9, limit_definition::HH, {1, false}, false);
    EXPECT_FALSE(a == b);
}

} // namespace timers_test
