// The mimic schemes: the count at 19, the 9818-byte records at 46700 with their 196-byte element
// slots, the pictures from 196608, the module's element kinds, and the validation of the layout.
#include "helpers.hpp"

#include "model/mimic_geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace k77lm_test {
namespace mschs_test {

namespace {

using K = msch_element_definition;
using icon_t = msch_icon_definition;
using dir_t = msch_dir_definition;

msch::element element(K::value_type kind, unsigned chan, int left, int top)
{
    msch::element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    return e;
}

bytes slot_of(korda77lm const& d, msch::element const& e)
{
    bytes r(msch::element::RECORD_SIZE, 0);
    e.pack(r.data(), unsigned(r.size()), d);
    return r;
}

msch::element read_slot(korda77lm const& d, bytes const& r)
{
    msch::element e;
    e.unpack(r.data(), unsigned(r.size()), d);
    return e;
}

TEST(korda77lm_mschs, the_module_s_element_kinds_and_jumps)
{
    std::vector<std::string> kinds;
    for (auto p = K::all().first; p != K::all().second; ++p)
        kinds.push_back(std::to_string(p->record.code) + " " + utf8(p->record.tag));
    EXPECT_EQ(kinds, (std::vector<std::string>{"0 none", "1 value", "2 icon", "3 banner", "4 bar", "5 gauge",
                                               "6 stream", "8 status", "9 complex_bar", "10 button", "11 chan_param",
                                               "12 cyclestage", "13 command"}));
    using mm = msch_button_move_mode_definition;
    std::vector<std::string> jumps;
    for (auto p = mm::all().first; p != mm::all().second; ++p)
        jumps.push_back(std::to_string(p->record.code) + " " + utf8(p->record.title));
    EXPECT_EQ(jumps, (std::vector<std::string>{"0 Мнемосхемы", "1 Панель сигнализации"}));
    EXPECT_EQ(msch::element().butt_move_mode().value(), mm::mnemo);

    // A slot of kind 7 (no trend here) reads as an empty element.
    korda77lm d;
    bytes r(msch::element::RECORD_SIZE, 0);
    r[2] = 7;
    EXPECT_EQ(read_slot(d, r).type().value(), K::none);
}

TEST(korda77lm_mschs, element_slots_by_kind)
{
    korda77lm d;
    msch::element value = element(K::value, 99, -3, 400);
    value.set_font(3);
    value.set_digits(6);
    value.set_edit(true);
    value.set_block_chan(122 + 5);
    value.set_transparent(false);
    value.set_color(0x0000FF);
    bytes v = slot_of(d, value);
    EXPECT_EQ((bytes(v.begin(), v.begin() + 16)), (bytes{99, 0, 1, 0, 0x0A, 0, 0, 0, 0xFD, 0xFF, 144, 1, 6, 0, 20, 0}));
    EXPECT_EQ((bytes(v.begin() + 16, v.begin() + 18)), (bytes{0x1F, 0}));
    EXPECT_EQ(v[192], 6);
    msch::element back = read_slot(d, v);
    EXPECT_EQ(back.font(), 3);
    EXPECT_EQ(back.digits(), 6u);
    EXPECT_EQ(back.block_chan(), 127u);
    EXPECT_EQ(back.left(), -3);

    // A valve on its side keeps its sizes exchanged in the record and reads back upright; one
    // pointing up is written as it is.
    for (auto const& [dir, swapped] : {std::pair{dir_t::right, true}, std::pair{dir_t::left, true},
                                       std::pair{dir_t::up, false}, std::pair{dir_t::down, false}}) {
        SCOPED_TRACE(int(dir));
        msch::element valve = element(K::icon, 122, 10, 10);
        valve.set_icon(icon_t::valve);
        valve.set_dir(dir);
        valve.set_width(23);
        valve.set_height(29);
        bytes const r = slot_of(d, valve);
        EXPECT_EQ(r[12], swapped ? 29 : 23);
        EXPECT_EQ(r[14], swapped ? 23 : 29);
        EXPECT_EQ(r[4], 0x80 | (unsigned(dir) << 2) | 2 << 4);
        // An empty text is one blank.
        EXPECT_EQ((bytes(r.begin() + 32, r.begin() + 34)), (bytes{' ', 0}));
        msch::element const b = read_slot(d, r);
        EXPECT_EQ(b.width(), 23u);
        EXPECT_EQ(b.height(), 29u);
        EXPECT_EQ(b.text(), L" ");
    }

    // A fan from 1.1 on keeps its rotation and state colours.
    msch::element fan = element(K::icon, 122, 0, 0);
    fan.set_icon(icon_t::fan);
    fan.set_clockwise(msch_clockwise_definition::anti_clockwise);
    fan.bitems()[2].color = 0x00FF00;
    bytes const f = slot_of(d, fan);
    EXPECT_EQ(f[4], 0x80 | 0x02 | 3 << 4 | 0x40);
    EXPECT_EQ((bytes(f.begin() + 20, f.begin() + 22)), (bytes{0xE0, 0x07}));
    EXPECT_TRUE(read_slot(d, f) == fan);

    // Button texts keep 17 characters; font 2 is stored as 3 and reads back as 2.
    msch::element button = element(K::button, 0, 0, 0);
    button.set_text(L"ABCDEFGHIJKLMNOPQRS");
    button.set_font(2);
    button.set_butt_move_mode(msch_button_move_mode_definition::alarm);
    button.set_butt_move_num(3);
    button.set_move_button(true);
    bytes const b = slot_of(d, button);
    EXPECT_EQ(b[4] & 7, 3);
    EXPECT_EQ(b[5], 0x03);
    EXPECT_EQ(b[6], 2);
    EXPECT_EQ(b[32 + 16], 'Q');
    EXPECT_EQ(b[32 + 17], 0);
    msch::element const bb = read_slot(d, b);
    EXPECT_EQ(bb.text(), L"ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(bb.font(), 2);
    EXPECT_EQ(bb.butt_move_mode().value(), msch_button_move_mode_definition::alarm);

    // Stage and command fields: font 2 is stored as 3, and a stored 2 is font 3.
    msch::element stage = element(K::cyclestage, 4, 0, 0);
    stage.set_font(2);
    stage.set_edit(true);
    bytes s = slot_of(d, stage);
    EXPECT_EQ(s[2], 12);
    EXPECT_EQ(s[4], 0x80 | 0x08 | 3);
    EXPECT_EQ(read_slot(d, s).font(), 2);
    s[4] = 0x80 | 0x08 | 2;
    EXPECT_EQ(read_slot(d, s).font(), 3);
}

korda77lm with_schemes(unsigned n, bool large)
{
    korda77lm d;
    general g = d.gen();
    g.set_double_msch(large);
    d.set_gen(g);
    d.mschs().resize(n);
    for (unsigned i = 0; i < n; ++i) {
        d.mschs()[i].set_pos(L"Scheme " + std::to_wstring(i + 1));
        d.mschs()[i].set_color(0x000000FF);
    }
    return d;
}

TEST(korda77lm_mschs, the_controller_s_places)
{
    // Two large schemes: six records, the second halves in records 4 and 5.
    korda77lm d = with_schemes(2, true);
    for (unsigned k = 0; k < 60; ++k)
        d.mschs()[1].push_back(element(K::gauge, 122, int(k % 10) * 27, int(k / 10) * 60));
    d.mschs()[0].set_back(bytes(100, 0x11));
    d.mschs()[1].set_back(bytes(50, 0x22));
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.mschs().write(ctl);
    EXPECT_EQ(mem(ctl, 19, 1), bytes{2});
    EXPECT_EQ(std::count(ctl.log.begin(), ctl.log.end(), "write 46700 " + std::to_string(6 * 9818)), 1);
    bytes const scheme1 = mem(ctl, 46700 + 9818, 9818);
    EXPECT_EQ((bytes(scheme1.begin(), scheme1.begin() + 18)),
              (bytes{'S', 'c', 'h', 'e', 'm', 'e', ' ', '2', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0x1F, 0}));
    EXPECT_EQ(mem(ctl, 46700 + 2 * 9818, 2 * 9818), bytes(2 * 9818, 0));
    bytes const half = mem(ctl, 46700 + 5 * 9818, 9818);
    EXPECT_EQ((bytes(half.begin(), half.begin() + 18)), bytes(18, 0));
    EXPECT_EQ(half[18 + 2], 5);
    EXPECT_EQ(half[18 + 9 * 196 + 2], 5);
    EXPECT_EQ(half[18 + 10 * 196 + 2], 0);
    EXPECT_EQ(mem(ctl, 196608, 12), (bytes{100, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mem(ctl, 196640 + 99, 2), (bytes{0x11, 0x22}));

    korda77lm back = with_schemes(0, true);
    ctl.set_dev(&back);
    back.mschs().read(ctl);
    EXPECT_TRUE(back.mschs() == d.mschs());
    EXPECT_EQ(back.mschs()[1].size(), 60u);
    ctl.set_dev(&d);
    EXPECT_NO_THROW(d.mschs().verify(ctl));
    d.mschs()[1][59].set_left(0);
    EXPECT_EQ(error_of([&] { d.mschs().verify(ctl); }), "Мнемосхемы: ошибка верификации. Мнемосхема 2 не совпадает");

    // No schemes: the count alone.
    korda77lm none;
    memory_controller empty(none.raw_mod());
    empty.set_dev(&none);
    none.mschs().write(empty);
    EXPECT_EQ(empty.log, std::vector<std::string>{"write 19 1"});
}

std::vector<std::string> scheme_records(korda77lm const& d)
{
    unit::validator v(d);
    d.mschs().validate(v);
    std::vector<std::string> got;
    for (auto const& r : v)
        got.push_back(std::to_string(r.type()) + " " + std::to_string(r.cause()) + " " + utf8(r.descr()));
    return got;
}

TEST(korda77lm_mschs, validation)
{
    korda77lm d = with_schemes(1, false);
    msch& s = d.mschs()[0];
    s.push_back(element(K::cyclestage, 20, 0, 0));
    s.push_back(element(K::command, 199, 0, 100));
    // Overlapping in both directions, and one inside another.
    msch::element a = element(K::gauge, 122, 150, 200);
    a.set_width(40);
    a.set_height(40);
    msch::element b = a;
    b.set_left(170);
    b.set_top(220);
    msch::element c = a;
    c.set_left(150 + 40);
    c.set_top(300);
    msch::element inner = a;
    inner.set_top(300);
    inner.set_width(10);
    inner.set_height(10);
    inner.set_left(195);
    inner.set_top(305);
    s.push_back(a);
    s.push_back(b);
    s.push_back(c);
    s.push_back(inner);
    auto const got = scheme_records(d);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "1 1 Стадия 20 не существует",
                       "0 2 У элемента Команда 2 выбрана неактивная команда",
                       "0 3 У элемента Стрелочный индикатор 3 Выход W1.01 неактивен",
                       "0 4 У элемента Стрелочный индикатор 4 Выход W1.01 неактивен",
                       "0 5 У элемента Стрелочный индикатор 5 Выход W1.01 неактивен",
                       "0 6 У элемента Стрелочный индикатор 6 Выход W1.01 неактивен",
                       "0 0 Стрелочный индикатор 3 и Стрелочный индикатор 4 пересекаются",
                       "0 0 Стрелочный индикатор 4 и Стрелочный индикатор 3 пересекаются",
                       "0 0 Стрелочный индикатор 6 и Стрелочный индикатор 5 пересекаются",
                   }));
}

TEST(korda77lm_mschs, the_layout_bounds_validation_and_the_write)
{
    // Five schemes in the large layout of four: an error, and a write sends nothing of them.
    korda77lm d = with_schemes(5, true);
    EXPECT_EQ(scheme_records(d), std::vector<std::string>{"1 0 Количество мнемосхем превышает 4"});
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    EXPECT_EQ(error_of([&] { d.mschs().write(ctl); }),
              "Мнемосхемы: ошибка загрузки конфигурации. Количество мнемосхем превышает 4");
    EXPECT_TRUE(ctl.log.empty());

    // 51 elements in the normal layout.
    korda77lm e = with_schemes(1, false);
    for (unsigned k = 0; k < 51; ++k)
        e.mschs()[0].push_back(element(K::gauge, 122, int(k % 10) * 27, int(k / 10) * 60));
    std::vector<std::string> errors = scheme_records(e);
    std::erase_if(errors, [](std::string const& r) { return !r.starts_with("1 "); }); // the gauges' warnings
    EXPECT_EQ(errors, std::vector<std::string>{"1 0 Количество элементов превышает 50"});

    // The pictures' budget is one bound: 327680 bytes in all are taken and pass, one more is not.
    korda77lm p = with_schemes(3, false);
    p.mschs()[0].set_back(bytes(196608, 1));
    p.mschs()[1].set_back(bytes(327680 - 196608, 2));
    EXPECT_EQ(scheme_records(p), std::vector<std::string>{});
    EXPECT_NE(error_of([&] { p.mschs()[2].set_back(bytes(1, 3)); }).find("превышен"), std::string::npos);
    EXPECT_NE(error_of([&] { p.mschs()[0].set_back(bytes(196609, 1)); }).find("на 1 байт"), std::string::npos);
}

TEST(korda77lm_mschs, fitted_to_the_screen)
{
    korda77lm d;
    // A valve on its side at the right edge is kept in by its height.
    msch::element valve = element(K::icon, 122, 270, 440);
    valve.set_icon(icon_t::valve);
    valve.set_dir(dir_t::right);
    fit_element(d, valve);
    EXPECT_EQ(valve.width(), 23u);
    EXPECT_EQ(valve.height(), 29u);
    EXPECT_EQ(valve.left(), 272 - 29);
    EXPECT_EQ(valve.top(), 452 - 23);

    msch::element stage = element(K::cyclestage, 0, 300, 0);
    stage.set_font(1);
    fit_element(d, stage);
    EXPECT_EQ(stage.width(), 136u);
    EXPECT_EQ(stage.height(), 62u);
    EXPECT_EQ(stage.left(), 272 - 136);

    // Loading keeps the size and place the document holds; a stage's size, which follows from its
    // font, is kept as held where it is another, so that it writes what it wrote before the save.
    korda77lm w = with_schemes(1, false);
    w.mschs()[0].push_back(element(K::bar, 122, 300, 0));
    w.mschs()[0][0].set_width(5);
    stage.set_width(5);
    w.mschs()[0].push_back(stage);
    korda77lm back;
    load_document(back, document(w));
    EXPECT_EQ(back.mschs()[0][0].width(), 5u);
    EXPECT_EQ(back.mschs()[0][0].left(), 300);
    EXPECT_EQ(back.mschs()[0][1].width(), 5u);
    // A document without the size, as an earlier one, gives the stage its font's size again.
    korda77lm earlier;
    load_document(earlier, std::regex_replace(document(w), std::regex(" held_(width|height)=\"[0-9]+\""), ""));
    EXPECT_EQ(earlier.mschs()[0][1].width(), 136u);
    // Validation says what the display cannot show.
    auto const said = scheme_records(back);
    std::string const off = "0 1 Элемент " + utf8(back.mschs()[0][0].name()) + " выходит за пределы экрана";
    EXPECT_NE(std::find(said.begin(), said.end(), off), said.end()) << off;
    w.mschs()[0][0].set_left(267);
    korda77lm placed_back;
    load_document(placed_back, document(w));
    auto const placed = scheme_records(placed_back);
    EXPECT_EQ(std::find(placed.begin(), placed.end(), off), placed.end());
}

// Values on analog channels take their digits' box; icons on inputs and external channels that are
// not outputs the sign's, by the module's own channel numbers.
TEST(korda77lm_mschs, sizes_by_the_channel_s_kind)
{
    korda77lm d;
    d.exts()[1].set_type(extern_chan_type_definition::discrete);
    struct sized {
        K::value_type kind;
        unsigned chan, width, height;
    };
    for (sized const& c : {sized{K::value, 98, 44, 16}, sized{K::value, 99, 102, 30}, sized{K::value, 122, 74, 30},
                           sized{K::icon, 60, 17, 17}, sized{K::icon, 99, 17, 17}, sized{K::icon, 170, 0, 0}}) {
        msch::element e = element(c.kind, c.chan, 0, 0);
        e.set_digits(6);
        fit_element(d, e);
        EXPECT_EQ(e.width(), c.width) << c.kind << " " << c.chan;
        EXPECT_EQ(e.height(), c.height) << c.kind << " " << c.chan;
    }
}

} // namespace

} // namespace mschs_test
} // namespace k77lm_test
