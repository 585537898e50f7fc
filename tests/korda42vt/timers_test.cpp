// The ten timers of both types: their table at each type's address, its records against the
// controller's layout, the first differing timer in a verification, and documents.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k42vt_test {
namespace timers_test {

namespace {

using ::kit::family77::timer;
using ::kit::family77::timer_kind;
using ::kit::family77::timer_type_definition;

// Thirty bytes are the ten timers' records of three bytes each.
bytes table_at(sim::memory_controller const& c, unsigned addr)
{
    return bytes(c.mem.begin() + addr, c.mem.begin() + addr + 30);
}

// Only the timer at index 3 differs from a new device. Its channel 5 and length 12 appear in the
// record as 0x05 and 0x0C, while the other settings turn the first byte from 0x18 into 0xC5.
template <class Device>
Device with_follower()
{
    Device d;
    timer& t = d.timers()[3];
    t.set_enabled(true);
    t.set_type(timer_kind(timer_type_definition::follow));
    t.set_chnum(5);
    t.set_chlim(limit_kind(limit_definition::H));
    t.set_len(::kit::family77::delay(12, true));
    t.set_front(false);
    return d;
}

} // namespace

TEST(korda42vt_timers, table_at_each_types_address)
{
    bytes const idle{0x18, 0, 0};
    // The whole table as the controller should hold it: the follower's record at the index given,
    // the idle record of an untouched timer everywhere else.
    auto const expected = [&](unsigned changed) {
        bytes b;
        for (unsigned i = 0; i < 10; ++i) {
            bytes const r = i == changed ? bytes{0xC5, 0x05, 0x0C} : idle;
            b.insert(b.end(), r.begin(), r.end());
        }
        return b;
    };
    korda42vtm const a = with_follower<korda42vtm>();
    korda42vt const b = with_follower<korda42vt>();
    // Both types go through the base class, so the same checks run at each address. The tables end
    // at 2807 and 2805, exactly where the trend records of these types begin.
    for (auto [d, addr] : {std::pair<device const*, unsigned>{&a, 2777}, {&b, 2775}}) {
        sim::memory_controller c(d->raw_mod(), 0x1000);
        d->write(c);
        EXPECT_EQ(table_at(c, addr), expected(3)) << addr;
        // One write of the whole table.
        EXPECT_EQ(std::ranges::count(c.log, "write " + std::to_string(addr) + " 30"), 1) << addr;
        EXPECT_EQ(error_of([&] { d->verify(c); }), "no error");
    }

    // Read back from the controller's bytes, not from what the write kept.
    korda42vt read;
    // This controller was never written to; the table is planted by hand at the address of
    // korda42vt, so the read is checked apart from the write.
    sim::memory_controller c(read.raw_mod(), 0x1000);
    bytes const table = expected(3);
    std::copy(table.begin(), table.end(), c.mem.begin() + 2775);
    read.read(c);
    EXPECT_EQ(read.timers()[3], b.timers()[3]);
    EXPECT_EQ(read.timers()[3].len().count(), 12u);
    EXPECT_TRUE(read.timers()[3].len().is_coarse());
    // An idle record must read back as the timer of a new device.
    EXPECT_EQ(read.timers()[0], korda42vt().timers()[0]);
}

TEST(korda42vt_timers, verify_names_the_first_differing_timer)
{
    korda42vtm const d;
    sim::memory_controller c(d.raw_mod(), 0x1000);
    d.write(c);
    // The first bytes of the last two records, at 2801 and 2804, are changed from 0x18 to 0x98.
    // Both now differ, yet the message names only index 8, counted from one as timer 9.
    c.mem[2777 + 3 * 8] = 0x98;
    c.mem[2777 + 3 * 9] = 0x98;
    EXPECT_EQ(error_of([&] { d.verify(c); }), "Таймеры: ошибка верификации. Таймер 9 не совпадает");
}

TEST(korda42vt_timers, documents)
{
    korda42vt const d = with_follower<korda42vt>();
    std::string const text = sim::document(d);
    korda42vt back;
    sim::load_document(back, text);
    EXPECT_EQ(back.timers(), d.timers());
    EXPECT_EQ(sim::document(back), text);
    // The replacement below needs this text: find would otherwise give npos and replace would
    // throw.
    ASSERT_NE(text.find("chlim=\"H\""), std::string::npos) << text;

    std::string lower = text;
    // The nine characters are the whole attribute with its quotes. A limit in small letters has to
    // load as HH.
    lower.replace(lower.find("chlim=\"H\""), 9, "chlim=\"hh\"");
    sim::load_document(back, lower);
    EXPECT_EQ(back.timers()[3].chlim().value(), limit_definition::HH);

    std::string bad = text;
    // The search includes the channel number so that it hits the follower's type and no other
    // attribute of that name; only the first eight characters, type="1", are replaced. Kind 5 must
    // make the load fail, whatever the message.
    bad.replace(bad.find("type=\"1\" chnum=\"5\""), 8, "type=\"5\"");
    korda42vt failed;
    EXPECT_NE(error_of([&] { sim::load_document(failed, bad); }), "no error");

    // Copies keep the numbers 0-9.
    korda42vtm const copy = with_follower<korda42vtm>();
    EXPECT_EQ(copy.timers()[9].name(), L"Таймер 10");
}

} // namespace timers_test
} // namespace k42vt_test
