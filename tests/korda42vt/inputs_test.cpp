// The three input boards of both types: the boards a modification fits, their inputs and names,
// the КОРДА-42.ВТМ's fixed board 1, the records' places in the 320-byte board images and the
// verification of what is shown, and the head of the records: the set-point change flag and the LED.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/input_module.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k42vt_test {
namespace inputs_test {

namespace {

// The names of a board's inputs from its first shown one, each with "+" when it is on.
std::vector<std::string> shown(input_module const& m)
{
    std::vector<std::string> out;
    for (unsigned i = m.start_idx(); i < m.size(); ++i)
        out.push_back(platform::sys::wide_to_utf8(m[i].name()) + (m[i].is_enabled() ? "+" : ""));
    return out;
}

template <class Device>
Device with_boards(unsigned own, unsigned second, unsigned ext0, unsigned ext1)
{
    Device d;
    modif m = d.mod();
    m.set_int_inps(0, own);
    if (d.profile().int_slots > 1)
        m.set_int_inps(1, second);
    m.set_ext_inps(0, ext0);
    m.set_ext_inps(1, ext1);
    d.set_mod(m);
    return d;
}

bool is_analog(input const& in)
{
    return dynamic_cast<analog_input const*>(&in) != nullptr;
}

} // namespace

TEST(korda42vt_inputs, new_configurations)
{
    korda42vtm const vtm;
    ASSERT_EQ(vtm.inps().size(), 3u);
    EXPECT_EQ(shown(vtm.inps()[0]), (std::vector<std::string>{"Вход 01", "Вход 02", "Вход 03", "Вход 04", "Вход 05"}));
    EXPECT_TRUE(is_analog(vtm.inps()[0][4]));
    // Board 1 holds twelve contact inputs; without a board of its own the last four are shown, off.
    EXPECT_EQ(vtm.inps()[1].size(), 12u);
    EXPECT_EQ(shown(vtm.inps()[1]), (std::vector<std::string>{"Вход 21", "Вход 22", "Вход 23", "Вход 24"}));
    EXPECT_TRUE(vtm.inps()[1].is_dsc());
    EXPECT_TRUE(vtm.inps()[2].empty());

    korda42vt const vt;
    ASSERT_EQ(vt.inps().size(), 3u);
    EXPECT_EQ(vt.inps()[0].size(), 5u);
    EXPECT_TRUE(vt.inps()[1].empty());
    EXPECT_TRUE(vt.inps()[2].empty());
}

TEST(korda42vt_inputs, boards_of_a_modification)
{
    struct {
        unsigned own, second, ext0, ext1;
        std::vector<unsigned> vtm_sizes, vt_sizes, vtm_kinds;
    } const cases[] = {
        {20, 0, 0, 0, {5, 12, 0}, {5, 0, 0}, {20, 0, 0}},
        // A first external module turns board 1 to a contact board whatever the second internal says.
        {1, 0, 1, 49, {12, 12, 8}, {12, 12, 8}, {1, 1, 49}},
        {6, 1, 0, 9, {8, 12, 8}, {8, 0, 8}, {6, 1, 9}},
        {0, 0, 4, 48, {0, 12, 8}, {0, 5, 8}, {0, 1, 48}},
    };
    for (auto const& c : cases) {
        korda42vtm const m = with_boards<korda42vtm>(c.own, c.second, c.ext0, c.ext1);
        korda42vt const t = with_boards<korda42vt>(c.own, c.second, c.ext0, c.ext1);
        for (unsigned b = 0; b < 3; ++b) {
            EXPECT_EQ(m.inps()[b].size(), c.vtm_sizes[b]) << c.own << " board " << b;
            EXPECT_EQ(m.inps()[b].kind(), c.vtm_kinds[b]) << c.own << " board " << b;
            EXPECT_EQ(t.inps()[b].size(), c.vt_sizes[b]) << c.own << " board " << b;
        }
    }
    // Board 2 of kind 7а: three current and five thermocouple inputs, Вход 25 to Вход 32.
    korda42vt const d = with_boards<korda42vt>(0, 0, 0, 49);
    input_module const& b2 = d.inps()[2];
    ASSERT_EQ(b2.size(), 8u);
    EXPECT_EQ(b2[0].name(), L"Вход 25");
    EXPECT_EQ(b2[7].name(), L"Вход 32");
    auto const& a2 = dynamic_cast<analog_input const&>(b2[2]);
    auto const& a3 = dynamic_cast<analog_input const&>(b2[3]);
    EXPECT_EQ(a2.type().value(), analog_input_definition::cur);
    EXPECT_EQ(a3.type().value(), analog_input_definition::tp);
}

TEST(korda42vt_inputs, fixed_board_keeps_its_last_four)
{
    korda42vtm d;
    input& last = d.inps()[1][11];
    last.set_enabled(true);
    last.set_posit(L"ABC");
    for (unsigned ext0 : {1u, 0u}) {
        modif m = d.mod();
        m.set_ext_inps(0, ext0);
        d.set_mod(m);
        EXPECT_EQ(d.inps()[1].kind(), ext0);
        EXPECT_TRUE(d.inps()[1][11].is_enabled()) << ext0;
        EXPECT_EQ(d.inps()[1][11].posit(), L"ABC") << ext0;
    }
    EXPECT_EQ(d.inps()[1].start_idx(), 8u);
    d.inps()[1].set_kind(1);
    EXPECT_EQ(d.inps()[1].start_idx(), 0u);
    EXPECT_FALSE(d.inps()[1][8].is_enabled()) << "built off, from number 8";
    EXPECT_TRUE(d.inps()[1][0].is_enabled());
}

// Analog input n at 40 × n of its board's image, contact input n below 8 likewise and from 8 in the
// second half of slot n − 8; board i at 320 × i + 1, a board without inputs not exchanged.
TEST(korda42vt_inputs, records_in_the_board_images)
{
    korda42vt d = with_boards<korda42vt>(6, 0, 0, 49);
    d.inps()[0][2].set_posit(L"D2"); // contact input 2 of board 0 kind 6
    d.inps()[2][2].set_posit(L"A2"); // analog input 2 of board 2
    korda42vtm m;
    m.inps()[1][10].set_posit(L"D10"); // contact input 10 of the fixed board
    sim::memory_controller c(d.raw_mod(), 0x1000), cm(m.raw_mod(), 0x1000);
    d.inps().write(c);
    m.inps().write(cm);
    auto text_at = [](sim::memory_controller const& mc, unsigned addr, unsigned n) {
        return std::string(mc.mem.begin() + addr, mc.mem.begin() + addr + n);
    };
    EXPECT_EQ(text_at(c, 1 + 80, 2), "D2");
    EXPECT_EQ(text_at(c, 641 + 80, 2), "A2");
    EXPECT_EQ(text_at(cm, 321 + 98, 3), "D10");
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 1 320", "write 641 320"}));
    EXPECT_EQ(cm.log, (std::vector<std::string>{"write 1 320", "write 321 320"}));
    // Byte 10: bit 5 the enabled flag, bit 0 set while the archive flag is clear, bit 4 likewise the alarm's.
    EXPECT_EQ(cm.mem[321 + 98 + 10] & 0x20, 0) << "contact input 10 is built off";
    EXPECT_EQ(cm.mem[321 + 0 + 10] & 0x20, 0x20);

    korda42vt back = with_boards<korda42vt>(6, 0, 0, 49);
    back.inps().read(c);
    EXPECT_TRUE(back.inps() == d.inps());
    EXPECT_EQ(error_of([&] { d.inps().verify(c); }), "no error");
}

TEST(korda42vt_inputs, verification_of_the_fixed_board_compares_what_is_shown)
{
    korda42vtm d;
    d.inps()[1][8].set_enabled(true);
    sim::memory_controller c(d.raw_mod(), 0x1000);
    d.inps().write(c);
    c.mem[321 + 0] = 'X'; // the hidden contact input 0
    EXPECT_EQ(error_of([&] { d.inps().verify(c); }), "no error");
    c.mem[321 + 18] = 'X'; // contact input 8
    EXPECT_NE(error_of([&] { d.inps().verify(c); }).find("Вход 21 не совпадает"), std::string::npos);
}

} // namespace inputs_test
} // namespace k42vt_test

namespace k42vt_test {
namespace inputs_test {

// Board 1 of the КОРДА-42.ВТМ takes contacts or none: a document naming another board loads with
// the fixed contacts and validation reports the board; a controller naming one does not read.
TEST(korda42vt_inputs, fixed_board_refuses_other_boards)
{
    korda42vtm d;
    modif m = d.mod();
    m.set_int_inps(1, 8);
    d.set_mod(m);
    EXPECT_EQ(d.inps()[1].kind(), 0u);
    EXPECT_EQ(d.inps()[1].size(), 12u);
    std::vector<std::string> got;
    for (auto const& r : records(d))
        if (r.find("модуля") != std::string::npos)
            got.push_back(r);
    std::vector<std::string> const expected{"1 0 Неизвестный тип модуля \"8 - 8 - 4 токовых, 3 термосопротивления\""};
    EXPECT_EQ(got, expected);

    korda42vtm loaded;
    EXPECT_EQ(error_of([&] { sim::load_document(loaded, sim::document(d)); }), "no error");
    EXPECT_EQ(loaded.mod().int_inps(1), 8u);
    EXPECT_EQ(loaded.inps()[1].size(), 12u);
    got.clear();
    for (auto const& r : records(loaded))
        if (r.find("модуля") != std::string::npos)
            got.push_back(r);
    EXPECT_EQ(got, expected);

    sim::memory_controller c(d.raw_mod(), 0x1000);
    korda42vtm read;
    EXPECT_EQ(error_of([&] { read.read(c); }),
              "КОРДА-42.ВТМ.208 0.0: ошибка извлечения конфигурации. Неизвестный тип "
              "модуля \"8 - 8 - 4 токовых, 3 термосопротивления\"");
    m.set_int_inps(1, 1);
    d.set_mod(m);
    EXPECT_FALSE(d.inps()[1].refused());
    EXPECT_EQ(d.inps()[1].kind(), 1u);
}

} // namespace inputs_test
} // namespace k42vt_test

namespace k42vt_test {
namespace inputs_test {

namespace {

// Byte 10 of an input's or a calculated channel's record: the set-point change flag and the LED.
struct head_case {
    const char* what;
    bool vt;
    bool set_point; // a set point on
    bool lim_change;
    unsigned led;
    unsigned byte10; // bits 3, 6 and 7 of byte 10
};

constexpr head_case head_cases[] = {
    {"ВТМ, flag with a set point, LED Б", false, true, true, 1, 0x48},
    {"ВТ, flag with a set point, LED Г", true, true, true, 3, 0xC8},
    {"ВТ, flag without a set point", true, false, true, 0, 0x00},
    {"ВТМ, no flag, LED В", false, true, false, 2, 0x80},
};

template <class Device, class Pick>
void check_head(const head_case& c, Pick pick, unsigned record_at)
{
    SCOPED_TRACE(c.what);
    Device d;
    scaled_input& in = pick(d);
    in.set_enabled(true);
    in.set_lim(limit_definition::H, ::kit::limit(c.set_point, 10.5f));
    in.set_lim_change(c.lim_change);
    in.set_led(c.led);
    sim::memory_controller mc(d.raw_mod(), 0x1000);
    d.write(mc);
    EXPECT_EQ(mc.mem[record_at + 10] & 0xC8, c.byte10);

    Device read;
    read.read(mc);
    EXPECT_EQ(pick(read).is_lim_change(), c.lim_change && c.set_point);
    EXPECT_EQ(pick(read).led(), c.led);
    EXPECT_EQ(error_of([&] { d.verify(mc); }), "no error");

    Device loaded;
    sim::load_document(loaded, sim::document(d));
    EXPECT_EQ(pick(loaded).is_lim_change(), c.lim_change);
    EXPECT_EQ(pick(loaded).led(), c.led);

    // A controller that lost the flag differs.
    if (c.lim_change && c.set_point) {
        mc.mem[record_at + 10] &= ~0x08;
        EXPECT_NE(error_of([&] { d.verify(mc); }).find("не совпадает"), std::string::npos);
    }
}

} // namespace

// An analog input's record carries the set-point change flag in byte 10 bit 3 (only with a set
// point on) beside the LED in bits 6-7; the document keeps both.
TEST(korda42vt_inputs, set_point_change_flag_beside_the_led)
{
    for (const head_case& c : head_cases) {
        auto pick = [](auto& d) -> scaled_input& { return dynamic_cast<scaled_input&>(d.inps()[0][0]); };
        c.vt ? check_head<korda42vt>(c, pick, 1) : check_head<korda42vtm>(c, pick, 1);
    }
}

// A calculated channel's record begins as an input's: LED and flag at byte 10 of record 3277 +
// 81 × i (ВТМ) or 3275 + 81 × i (ВТ).
TEST(korda42vt_inputs, calculated_channels_carry_the_led_and_the_flag)
{
    for (const head_case& c : head_cases) {
        auto pick = [](auto& d) -> scaled_input& { return d.calcs()[2]; };
        c.vt ? check_head<korda42vt>(c, pick, 3275 + 2 * 81) : check_head<korda42vtm>(c, pick, 3277 + 2 * 81);
    }
}

// An "alarm" without "enabled" loads with alarm signalling off; "enabled" 1 loads it on.
TEST(korda42vt_inputs, alarm_without_enabled_loads_off)
{
    for (const bool stated : {false, true}) {
        korda42vtm d;
        std::string text = sim::document(d);
        const std::string on = R"(<alarm enabled="1")";
        ASSERT_NE(text.find(on), std::string::npos);
        if (!stated)
            for (std::size_t at = text.find(on); at != std::string::npos; at = text.find(on))
                text.replace(at, on.size(), "<alarm");
        korda42vtm loaded;
        sim::load_document(loaded, text);
        EXPECT_EQ(loaded.inps()[0][0].is_alarm(), !stated);
        EXPECT_EQ(loaded.calcs()[0].is_alarm(), !stated);
        EXPECT_EQ(sim::document(loaded).find(on) != std::string::npos, stated);
    }
}

} // namespace inputs_test
} // namespace k42vt_test
