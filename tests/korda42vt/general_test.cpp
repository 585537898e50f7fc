// The general settings of both types: the general record at 970 (with the user buttons on the
// КОРДА-42.ВТМ alone), the delay record at 961 and the user units, against the controller's
// layout; no loop settings in the record or the document; the range checks.
#include "helpers.hpp"

#include "kit/own_units.hpp"

#include "family42/trends.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k42vt_test {
namespace general_test {

namespace {

// Copies len bytes of controller memory from addr. There is no bounds check: addr + len must stay
// within the size the controller was built with.
bytes at(sim::memory_controller const& c, unsigned addr, unsigned len)
{
    return bytes(c.mem.begin() + addr, c.mem.begin() + addr + len);
}

} // namespace

TEST(korda42vt_general, records_at_each_types_addresses)
{
    korda42vtm vtm;
    korda42vt vt;
    // The КОРДА-42.ВТМ record takes nine bytes, 970-978, the last two for the buttons; the
    // КОРДА-42.ВТ record ends at 976.
    struct {
        device* dev;
        bytes record;
        unsigned units;
    } const cases[] = {
        {&vtm, {0x01, 0x08, 0x03, 0x3C, 0x08, 0x0F, 0x00, 0x00, 0x00}, 3239},
        {&vt, {0x01, 0x08, 0x03, 0x3C, 0x08, 0x0F, 0x00}, 3237},
    };
    for (auto const& c : cases) {
        sim::memory_controller ctl(c.dev->raw_mod(), 0x1000);
        // The filler makes untouched bytes visible past the end of either record. It also sets
        // bits in both counts of the shared byte 972, so the expected 0x03 shows that the write
        // clears them.
        std::fill(ctl.mem.begin() + 970, ctl.mem.begin() + 982, 0xEE);
        c.dev->write(ctl);
        EXPECT_EQ(at(ctl, 970, unsigned(c.record.size())), c.record) << c.units;
        EXPECT_EQ(ctl.mem[970 + c.record.size()], 0xEE) << "the passwords follow the record";
        // These nine bytes fill 961-969 and end right before the general record.
        EXPECT_EQ(at(ctl, 961, 9), (bytes{0x03, 0x06, 0x0A, 0x14, 0x03, 0x06, 0x0A, 0x14, 0x00}));
        EXPECT_THAT(ctl.log, testing::Contains("write " + std::to_string(c.units) + " 30"));
        EXPECT_EQ(error_of([&] { c.dev->verify(ctl); }), "no error");
    }

    general g = vtm.gen();
    // The delay is stored in steps of five with the remainder dropped: 302 / 5 gives 60 in byte
    // 973, which reads back as 300.
    g.set_light_delay(302);
    g.set_eu(17, L"кг/ч");
    general::button b;
    b.set_enabled(true);
    b.set_tumbler(true);
    g.set_butt(2, b);
    // g is a copy, so the edits reach the device only here.
    vtm.set_gen(g);
    sim::memory_controller ctl(vtm.raw_mod(), 0x1000);
    vtm.write(ctl);
    EXPECT_EQ(ctl.mem[973], 60);
    // Button 2 is bit 2, 1 << 2 = 0x04, in both button bytes, as it is enabled and a tumbler.
    EXPECT_EQ(at(ctl, 977, 2), (bytes{0x04, 0x04}));
    korda42vtm back;
    back.read(ctl);
    EXPECT_EQ(back.gen().light_delay(), 300u);
    EXPECT_TRUE(back.gen().butt(2).is_tumbler());
    EXPECT_EQ(back.gen().eu(17), g.eu(17));
}

TEST(korda42vt_general, reads_what_the_controller_holds)
{
    korda42vt d;
    sim::memory_controller ctl(d.raw_mod(), 0x1000);
    d.write(ctl);
    // The bytes are altered behind the device's back to hold what its own defaults would not
    // write.
    ctl.mem[971] = 0x7E;
    ctl.mem[972] = 0xFF;
    ctl.mem[973] = 255;
    korda42vt back;
    back.read(ctl);
    protocol::params const& n = back.gen().net_params();
    EXPECT_EQ(n.type().value(), 1u);
    // Baud and parity come back as the first entries of their tables, so even this byte gives
    // listed values.
    EXPECT_EQ(n.baud(), d.gen().net_params().baud().table().first->value);
    EXPECT_EQ(n.parity(), d.gen().net_params().parity().table().first->value);
    EXPECT_EQ(n.stopbits().value(), 0u);
    EXPECT_TRUE(back.gen().is_blocks_enabled());
    // The confirmation flag is inverted in the record: set bits mean blocks enabled without
    // confirmation, while clear bits mean blocks off with it.
    EXPECT_FALSE(back.gen().is_blocks_confirm_enabled());
    // The largest delay a byte can hold: 255 * 5 = 1275.
    EXPECT_EQ(back.gen().light_delay(), 1275u);

    // Written back, the record leaves the trends' and the groups' bits of byte 972 clear for them.
    sim::memory_controller clean(d.raw_mod(), 0x1000);
    // Reading 0xFF also filled the two counts. No groups and four trends both encode as zero bits,
    // which leaves just the general record's 0x03 in the byte.
    back.ifaces().resize(0);
    back.trends().set_count(trend_count(4u));
    back.write(clean);
    EXPECT_EQ(clean.mem[972], 0x03);
    EXPECT_EQ(clean.mem[973], 255);
}

TEST(korda42vt_general, documents_without_loop_settings)
{
    korda42vt vt;
    std::string const text = sim::document(vt);
    EXPECT_EQ(text.find("reg_setup"), std::string::npos) << text;
    // The leading space keeps the search from matching the tail of a longer attribute name.
    EXPECT_EQ(text.find(" mode="), std::string::npos) << text;
    EXPECT_EQ(text.find("<button"), std::string::npos) << text;

    korda42vtm vtm;
    std::string const with_buttons = sim::document(vtm);
    EXPECT_EQ(with_buttons.find("reg_setup"), std::string::npos);
    auto const general_at = with_buttons.find("<general");
    // The 10 is the length of "</general>", so the closing tag is included. Cutting the node out
    // proves that the buttons are inside it and not elsewhere in the document.
    std::string const general_node = with_buttons.substr(general_at, with_buttons.find("</general>") + 10 - general_at);
    ASSERT_NE(general_node.find("<button"), std::string::npos) << general_node;

    // A КОРДА-42.ВТ document with buttons loads and drops them.
    std::string foreign = text;
    auto const end = foreign.find("</general>");
    // Must stop the test here: insert at npos would throw.
    ASSERT_NE(end, std::string::npos);
    foreign.insert(end, "<button enabled=\"1\" tumbler=\"1\"/>");
    korda42vt loaded;
    EXPECT_EQ(error_of([&] { sim::load_document(loaded, foreign); }), "no error");
    // Equality with the text from before the insertion shows that the button left no trace.
    EXPECT_EQ(sim::document(loaded), text);
}

TEST(korda42vt_general, range_checks)
{
    struct {
        unsigned addr, level, delay, value;
        std::vector<unsigned> causes;
    } const cases[] = {
        {1, 8, 300, 20, {}},
        {0, 8, 300, 15, {1}},
        {32, 16, 1280, 15, {1, 2, 3}},
    };
    // Address 0 gives cause 1; address 32, level 16 and delay 1280 together give 1, 2 and 3. The
    // delay is one step too far: 1280 / 5 = 256 does not fit a byte.
    for (auto const& c : cases) {
        korda42vt d;
        general g = d.gen();
        protocol::params n = g.net_params();
        n.set_addr(std::uint8_t(c.addr));
        // The network parameters are a copy inside a copy: n goes back into g, and g into the
        // device.
        g.set_net_params(n);
        g.set_light_level(c.level);
        g.set_light_delay(c.delay);
        g.set_light_value(c.value);
        d.set_gen(g);
        unit::validator v(d);
        d.validate(v);
        std::vector<unsigned> causes;
        // The whole device is validated, so records of other units are skipped by comparing the
        // source's address with the general settings. The order of the causes counts in the
        // comparison below.
        for (auto const& r : v)
            if (r.source() == &d.gen()) {
                causes.push_back(unsigned(r.cause()));
                EXPECT_EQ(r.type(), unit::validator::record::error);
            }
        EXPECT_EQ(causes, c.causes) << c.addr;
    }
}

TEST(korda42vt_general, a_unit_held_after_blanks_reads_as_a_page_keeps_it_and_the_read_tells_the_bytes)
{
    own_units::read_after_blanks<korda42vt>(17);
}

} // namespace general_test
} // namespace k42vt_test
