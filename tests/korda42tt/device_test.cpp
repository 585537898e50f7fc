// The КОРДА-42.ТТ device: its identity, the controllers it serves, its modification image and
// documents, and its records laid out by its own profile.
#include "helpers.hpp"

#include "common/s11n/storage.hpp"

#include <algorithm>
#include "family42/channel.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace device_test {

TEST(korda42tt_device, identity)
{
    // The parts must agree with each other: 0x08 in the image is the 1.05 of the version text, and
    // the 30 after the four version bytes is the 30 in the name.
    korda42tt const d;
    EXPECT_EQ(d.class_name(), L"korda42tt");
    EXPECT_EQ(text(d.descr()), "КОРДА-42.ТТ");
    EXPECT_EQ(text(d.name()), "КОРДА-42.ТТ.30 0-0");
    EXPECT_EQ(text(d.mod().ver_str()), "1.05");
    EXPECT_EQ(d.params().avail_types(), 7u);
    EXPECT_EQ(d.raw_mod(), (bytes{0x4B, 0x01, 0x08, 0x42, 30, 0, 0, 0, 0}));
}

TEST(korda42tt_device, serves_its_own_controllers_only)
{
    // Four bytes are enough to decide, and a shorter image is refused. The first and fourth bytes
    // must match, and number 8 is accepted while 9 is not.
    korda42tt const d;
    struct row {
        bytes raw;
        bool served;
    } const rows[] = {
        {{0x4B, 0x01, 0x02, 0x42}, true},  {{0x4B, 0x01, 0x00, 0x42}, true}, {{0x4B, 0x01, 0x08, 0x42, 30}, true},
        {{0x4B, 0x01, 0x09, 0x42}, false}, {{0x4B, 0x01, 0x02}, false},      {{0x4B, 0x01, 0x02, 0x62}, false},
        {{0x6B, 0x01, 0x02, 0x42}, false},
    };
    for (auto const& r : rows)
        EXPECT_EQ(d.is_same(r.raw), r.served) << testing::PrintToString(r.raw);
}

TEST(korda42tt_device, version_texts)
{
    // The text does not follow from the number by one rule: 4 to 8 give 1.01 to 1.05, but 2 gives
    // 1.00 and 3 gives 3.01.
    struct row {
        unsigned number, letter;
        char const* text;
    } const rows[] = {{2, 0x42, "1.00"}, {4, 0x42, "1.01"}, {5, 0x42, "1.02"}, {6, 0x42, "1.03"},
                      {7, 0x42, "1.04"}, {8, 0x42, "1.05"}, {3, 0x42, "3.01"}};
    for (auto const& r : rows) {
        modif m = korda42tt().mod();
        m.set_ver(version(0x4B, 0x01, std::uint8_t(r.number), std::uint8_t(r.letter)));
        EXPECT_EQ(text(m.ver_str()), r.text) << r.number;
    }
}

TEST(korda42tt_device, modification_image)
{
    korda42tt d;
    memory_controller c(d);
    // ctrl.mod is the image the controller reports and m.read takes it from there, while m.write
    // goes to memory at 2617: the internal module, the external input module and the external
    // output module, one byte each.
    c.mod = {0x4B, 0x01, 0x07, 0x42, 0x1E, 0x00, 0x00, 0x00, 0x00};
    modif m = d.mod();
    m.read(c);
    EXPECT_EQ(text(m.ver_str()), "1.04");
    EXPECT_EQ(m.int_inps(0), 30u);
    EXPECT_EQ(m.ext_inp(), 0u);
    EXPECT_EQ(m.ext_out(), 0u);
    m.write(c);
    EXPECT_EQ(mem(c, 2617, 3), (bytes{0x1E, 0, 0}));

    // The external output module is byte 6; there is no second internal slot.
    c.mod = {0x4B, 0x01, 0x08, 0x42, 0x1E, 0x06, 0x84, 0x00, 0x00};
    // Byte 6 is 0x84 yet the module reads as 4, so the top bit is not part of the type.
    m.read(c);
    EXPECT_EQ(m.ext_inp(), 6u);
    EXPECT_EQ(m.ext_out(), 4u);
    EXPECT_EQ(m.int_inps(1), 0u);
    EXPECT_EQ(text(m.str()), "КОРДА-42.ТТ.30 6-4");

    // Three bytes lack the last version byte and are refused. Four are enough: the absent module
    // bytes then count as zero, which replaces the 30 read earlier. Number 9 is refused even
    // though the image is long enough.
    c.mod = {0x4B, 0x01, 0x02};
    EXPECT_THROW(m.read(c), unit::read_error);
    c.mod = {0x4B, 0x01, 0x02, 0x42};
    m.read(c);
    EXPECT_EQ(m.int_inps(0), 0u);
    c.mod = {0x4B, 0x01, 0x09, 0x42};
    EXPECT_THROW(m.read(c), unit::read_error);
}

// A board the tables lack is refused where the controller reports it, so neither a read nor a
// write goes on as if it were the table's first board.
TEST(korda42tt_device, a_controller_board_the_tables_lack_is_refused)
{
    // The second case differs from the first only in the top bit, and the message still names type
    // 5. In the last, 0x2B is reported in decimal as 43.
    const struct {
        bytes mod;
        char const* error;
    } cases[] = {
        {{0x4B, 0x01, 0x08, 0x42, 0x05, 0x00, 0x00, 0x00, 0x00}, "Неизвестный тип модуля \"5\""},
        {{0x4B, 0x01, 0x08, 0x42, 0x85, 0x00, 0x00, 0x00, 0x00}, "Неизвестный тип модуля \"5\""},
        {{0x4B, 0x01, 0x08, 0x42, 0x1E, 0x05, 0x00, 0x00, 0x00}, "Неизвестный тип внешнего устройства \"5\""},
        {{0x4B, 0x01, 0x08, 0x42, 0x1E, 0x2B, 0x00, 0x00, 0x00}, "Неизвестный тип внешнего устройства \"43\""},
    };
    for (auto const& c : cases) {
        korda42tt d;
        memory_controller ctl(d);
        ctl.mod = c.mod;
        modif m = d.mod();
        std::string const shown = error_of([&] { m.read(ctl); });
        EXPECT_NE(shown.find(c.error), std::string::npos) << shown;
        // A failed read must leave the modification as it was, with no half-taken board.
        EXPECT_EQ(m, d.mod()) << c.error;
        EXPECT_NE(error_of([&] { d.read(ctl); }).find(c.error), std::string::npos);
        EXPECT_NE(error_of([&] { d.write(ctl); }).find(c.error), std::string::npos);
        // The device's write has to check the reported board before its first write request, so a
        // refused controller has nothing changed in its memory.
        EXPECT_TRUE(std::ranges::none_of(ctl.log, [](std::string const& l) { return l.starts_with("write"); }))
            << c.error;
    }
    // The boards the tables hold read as themselves.
    korda42tt d;
    memory_controller ctl(d);
    // With 0x0F and 0x07 in the last two bytes, module bytes 0x06 and 0x08 read as 39 and 52. The
    // module bytes alone therefore do not give the type; with zeros at the end, 0x06 read as 6 in
    // the test above.
    ctl.mod = {0x4B, 0x01, 0x08, 0x42, 0x06, 0x08, 0x00, 0x0F, 0x07};
    modif m = d.mod();
    m.read(ctl);
    EXPECT_EQ(m.int_inps(0), 39u);
    EXPECT_EQ(m.ext_inp(), 52u);
}

TEST(korda42tt_device, external_output_modules_of_more_than_ten_outputs_are_warned)
{
    // Types 4 and 5 give the warning; 6 and no module at all give no record, so the type number is
    // not itself a measure of how many outputs there are.
    for (unsigned ext : {0u, 4u, 5u, 6u}) {
        korda42tt d;
        modif m = d.mod();
        m.set_ext_out(ext);
        d.set_mod(m);
        bool const warned = ext == 4 || ext == 5;
        EXPECT_EQ(records(d),
                  warned ? std::vector<std::string>{"0 0 Часть выходных каналов после 10 не будет использоваться"}
                         : std::vector<std::string>{})
            << ext;
    }
}

TEST(korda42tt_device, documents)
{
    korda42tt d = rich_config(6);
    // The device is first saved into a bare storage so that single nodes can be looked at; the
    // round trip through a document follows.
    s11n::storage doc(nullptr, L"ordik");
    d.save(doc);
    s11n::storage const& mod = doc.get_child(L"modif");
    EXPECT_EQ(std::count_if(mod.begin(), mod.end(), [](auto const& c) { return c.name() == L"int_inp"; }), 1);
    EXPECT_EQ(mod.get_child(L"ext_out").value(), L"2");
    s11n::storage const& gen = doc.get_child(L"general");
    EXPECT_EQ(gen.find(L"button"), gen.end()) << "no user buttons";

    korda42tt back;
    sim::load_document(back, sim::document(d));
    EXPECT_EQ(back.mod(), d.mod());
    EXPECT_EQ(back.outs(), d.outs());
    EXPECT_EQ(back.calcs(), d.calcs());
    EXPECT_EQ(back.regs(), d.regs());
    EXPECT_EQ(back.cycle(), d.cycle());
    // Comparing the two documents also covers saved units that have no comparison of their own
    // above, such as the trends.
    EXPECT_EQ(sim::document(back), sim::document(d));
}

TEST(korda42tt_device, numbering)
{
    korda42tt d;
    EXPECT_TRUE(channel(137).is_alg(d));
    EXPECT_EQ(text(channel(137).name(d)), "Алг РЕЗ");
    for (int n : {138, 139}) {
        EXPECT_FALSE(channel(n).is_alg(d)) << n;
        EXPECT_FALSE(channel(n).is_exists(d)) << n;
    }
    // Channel numbers count from zero and input names from one, so channel 12 is input 13. The
    // number stays reserved for the external module, but yields an input only once set_mod has
    // given the device one.
    EXPECT_EQ(channel(12).inp(d), nullptr) << "no external input module";
    modif m = d.mod();
    m.set_ext_inp(1);
    d.set_mod(m);
    ASSERT_NE(channel(12).inp(d), nullptr);
    EXPECT_EQ(text(channel(12).inp(d)->name()), "Вход 13");
}

TEST(korda42tt_device, records_go_to_its_addresses)
{
    struct row {
        // The blocks follow one another without gaps, so each length fixes the next address. Older
        // firmware has 2620 + 124 = 2744, + 166 = 2910, + 486 = 3396. Newer firmware has 18 bytes
        // more in each regulator block: 2620 + 142 = 2762, + 184 = 2946, + 486 = 3432.
        unsigned firmware, regs_outer, regs_inner, calcs, stages;
    } const rows[] = {{6, 2620, 2744, 2910, 3396}, {8, 2620, 2762, 2946, 3432}};
    for (auto const& r : rows) {
        korda42tt const d = rich_config(r.firmware);
        memory_controller c(d);
        d.write(c);
        // The log line must match in both address and length, so a block split into two requests
        // counts as not written.
        auto wrote = [&c](unsigned addr, unsigned len) {
            return std::ranges::find(c.log, "write " + std::to_string(addr) + " " + std::to_string(len)) != c.log.end();
        };
        bool const older = r.firmware < 7;
        EXPECT_TRUE(wrote(1, 320));
        EXPECT_TRUE(wrote(321, 320));
        EXPECT_TRUE(wrote(641, 9));
        EXPECT_TRUE(wrote(650, 7));
        EXPECT_TRUE(wrote(669, 9 * 78));
        EXPECT_TRUE(wrote(1371, 10 * 78));
        EXPECT_TRUE(wrote(2151, 23));
        EXPECT_TRUE(wrote(2583, 30));
        EXPECT_TRUE(wrote(2617, 3));
        EXPECT_TRUE(wrote(r.regs_outer, older ? 124 : 142)) << r.firmware;
        EXPECT_TRUE(wrote(r.regs_inner, older ? 166 : 184)) << r.firmware;
        EXPECT_TRUE(wrote(r.calcs, 486)) << r.firmware;
        EXPECT_TRUE(wrote(r.stages, 335)) << r.firmware;
        // The mask picks out bits 2 and 3, which must hold 1; the other bits of this byte are not
        // looked at.
        EXPECT_EQ(mem(c, 652, 1)[0] & 0x0C, 1 << 2) << "eight trends";
        EXPECT_EQ(mem(c, 656, 1)[0] & 0x01, 1) << "the cyclogram on";
    }
}

TEST(korda42tt_device, a_write_clears_the_external_module_the_configuration_lacks)
{
    korda42tt const d;
    memory_controller c(d);
    // The controller starts with the image of d, which has no external module; only byte 5 is
    // changed, so the two differ in that one board.
    c.mod[5] = 1; // the controller carries twelve contact inputs on its bus
    d.write(c);
    auto const at = std::ranges::find(c.log, "write 321 320");
    ASSERT_NE(at, c.log.end());
    // The log fixes the order: the block at 650, then the external inputs at 321, then the
    // internal inputs at 1.
    EXPECT_LT(std::ranges::find(c.log, "write 650 7"), at);
    EXPECT_LT(at, std::ranges::find(c.log, "write 1 320"));
    // The module as the controller now keeps it: every input disabled.
    input_modules mods(::korda42tt::profile);
    // A separate module of type 1 is used to read the records, because d has no external module to
    // read them into. The check that it is not empty keeps the loop below from passing over no
    // inputs.
    input_module& ext = mods[1];
    ext.set_ext_type(ext_module(1u));
    ext.read(c);
    ASSERT_FALSE(ext.empty());
    for (unsigned i = 0; i < ext.size(); ++i)
        EXPECT_FALSE(ext[i].is_enabled()) << i;

    // When the controller reports no external module either, there is nothing to clear, so the
    // block at 321 must not be written.
    memory_controller same(d);
    d.write(same);
    EXPECT_EQ(std::ranges::find(same.log, "write 321 320"), same.log.end());
}

} // namespace device_test
} // namespace k42tt_test
