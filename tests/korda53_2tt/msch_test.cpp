// Mimic schemes on the compact layout: channel numbers in element slots, the scheme area by
// firmware, the double layout, controller sizes of elements and the validation texts.
#include "validation_helpers.hpp"

#include "family53/device_access.hpp"
#include "family53/general.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/msch_list.hpp"
#include "model/bytes.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53tt_test {
namespace msch_test {

namespace {

using element = msch::element;
using kind = msch_element_definition;
using ::kit::msch_box;
using ::kit::unpack_u16;

element make(kind::value_type k, unsigned chan, int left = 10, int top = 10)
{
    element e;
    e.set_type(k);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    return e;
}

bytes slot_of(element const& e, korda53_2tt const& d)
{
    bytes s(element::SLOT_SIZE, 0xEE);
    e.pack(s.data(), unsigned(s.size()), d);
    return s;
}

element from_slot(bytes const& s, korda53_2tt const& d)
{
    element e;
    e.unpack(s.data(), unsigned(s.size()), d);
    return e;
}

void set_double(korda53_2tt& d, bool on)
{
    general g = d.gen();
    g.set_double_msch(on);
    d.set_gen(g);
}

} // namespace

// Value and pictogram slots keep channels from the regulators on 16 lower, bar graphs 50 lower;
// the other kinds and the lower channels travel unchanged.
TEST(korda53_2tt_msch, channel_numbers_in_element_slots)
{
    korda53_2tt const d = boards_config(::korda53_2tt::firmware::v1_08);
    struct {
        kind::value_type k;
        unsigned chan;
        unsigned stored;
    } const cases[] = {
        {kind::value, 5, 5},     {kind::value, 104, 104},  {kind::value, 154, 138},  {kind::value, 161, 145},
        {kind::value, 162, 146}, {kind::value, 192, 176},  {kind::icon, 154, 138},   {kind::icon, 107, 107},
        {kind::bar, 81, 81},     {kind::bar, 154, 104},    {kind::bar, 163, 113},    {kind::banner, 154, 154},
        {kind::gauge, 161, 161}, {kind::stream, 108, 108}, {kind::banner, 192, 192},
    };
    for (auto const& c : cases) {
        element const e = make(c.k, c.chan);
        bytes const s = slot_of(e, d);
        EXPECT_EQ(unpack_u16(s.data()), c.stored) << e.name() << " " << c.chan;
        EXPECT_EQ(s[2], unsigned(c.k));
        EXPECT_EQ(from_slot(s, d).chan(), c.chan) << e.name() << " " << c.chan;
    }

    // A control element with font 2 keeps font code 3 and the width field 6.
    element control = make(kind::control, 2);
    control.set_font(2);
    control.set_digits(8);
    bytes const cs = slot_of(control, d);
    EXPECT_EQ(unpack_u16(cs.data()), 2u);
    EXPECT_EQ(cs[3] & 7, 3);
    EXPECT_EQ(unpack_u16(cs.data() + 8), 6u);
    element const control_back = from_slot(cs, d);
    EXPECT_EQ(control_back.font(), 2);
    EXPECT_EQ(control_back.chan(), 2u);

    // A valve turned right on an output, and a pictogram on a regulator, lie across in the record.
    for (unsigned chan : {108u, 157u}) {
        element valve = make(kind::icon, chan);
        valve.set_icon(chan == 108 ? msch_icon_definition::valve : msch_icon_definition::pump);
        valve.set_dir(msch_dir_definition::right);
        valve.set_width(23);
        valve.set_height(29);
        bytes const vs = slot_of(valve, d);
        EXPECT_EQ(unpack_u16(vs.data() + 8), 29u) << chan;
        EXPECT_EQ(unpack_u16(vs.data() + 10), 23u) << chan;
        element const back = from_slot(vs, d);
        EXPECT_EQ(back.width(), 23u) << chan;
        EXPECT_EQ(back.height(), 29u) << chan;
        EXPECT_EQ(back.chan(), chan);
    }
}

// The count at 1958, the records at the address of the firmware, the pictures from 131104 after
// their length table; nothing at all below 1.03.
TEST(korda53_2tt_msch, list_in_controller_memory_by_firmware)
{
    struct {
        firmware_version ver;
        std::vector<std::string> log;
    } const cases[] = {
        {::korda53_2tt::firmware::v1_02, {}},
        {::korda53_2tt::firmware::v1_03, {"write 1958 1", "write 28080 3142", "write 131104 40", "write 131072 32"}},
        {::korda53_2tt::firmware::v1_04, {"write 1958 1", "write 28080 3142", "write 131104 40", "write 131072 32"}},
        {::korda53_2tt::firmware::v1_05, {"write 1958 1", "write 28176 3142", "write 131104 40", "write 131072 32"}},
        {::korda53_2tt::firmware::v1_07, {"write 1958 1", "write 28176 3142", "write 131104 40", "write 131072 32"}},
        {::korda53_2tt::firmware::v1_08, {"write 1958 1", "write 28212 3142", "write 131104 40", "write 131072 32"}},
        {::korda53_2tt::firmware::v2_08, {"write 1958 1", "write 28212 3142", "write 131104 40", "write 131072 32"}},
    };
    for (auto const& c : cases) {
        std::string const v = utf16_to_utf8(c.ver.str());
        korda53_2tt d = of_version(c.ver);
        d.mschs().resize(2);
        d.mschs()[0].push_back(make(kind::value, 154));
        d.mschs()[1].push_back(make(kind::bar, 155, 200));
        d.mschs()[1].set_pos(L"Котёл");
        d.mschs()[1].set_back(bytes(40, 9));
        memory_controller p;
        p.mem[1958] = 0xAA;
        p.set_dev(&d);
        d.mschs().write(p);
        EXPECT_EQ(p.log, c.log) << v;
        if (c.log.empty()) {
            EXPECT_EQ(p.mem[1958], 0xAA) << v;
            continue;
        }
        EXPECT_EQ(p.mem[1958], 2) << v;
        unsigned const at = std::stoul(c.log[1].substr(6));
        EXPECT_EQ(unpack_u16(&p.mem[at + 21]), 138u) << v;
        EXPECT_EQ(unpack_u16(&p.mem[at + 1571 + 21]), 105u) << v;
        EXPECT_EQ(p.mem[131072], 0) << v;
        EXPECT_EQ(p.mem[131072 + 4], 40) << v;
        EXPECT_EQ(p.mem[131104], 9) << v;

        korda53_2tt back = of_version(c.ver);
        p.set_dev(&back);
        p.log.clear();
        back.mschs().read(p);
        EXPECT_TRUE(back.mschs() == d.mschs()) << v;
        EXPECT_EQ(back.mschs()[0][0].chan(), 154u) << v;
        p.set_dev(&d);
        EXPECT_NO_THROW(d.mschs().verify(p)) << v;
        d.mschs()[1][0].set_top(300);
        EXPECT_THROW(d.mschs().verify(p), std::exception) << v;
    }

    // No scheme: only the count.
    korda53_2tt d = of_version(::korda53_2tt::firmware::v1_08);
    memory_controller p;
    p.mem[1958] = 5;
    p.set_dev(&d);
    d.mschs().write(p);
    EXPECT_EQ(p.log, std::vector<std::string>{"write 1958 1"});
    EXPECT_EQ(p.mem[1958], 0);
}

// With the double layout two schemes take six records: records 2 and 3 stay zero and elements
// 50-99 of schemes 0 and 1 lie in records 4 and 5. Without it the list keeps eight schemes.
TEST(korda53_2tt_msch, double_layout_from_1_03)
{
    for (auto v : {::korda53_2tt::firmware::v1_02, ::korda53_2tt::firmware::v1_03}) {
        korda53_2tt d = of_version(v);
        set_double(d, true);
        bool const twice = v.is_from(::korda53_2tt::firmware::v1_03);
        EXPECT_EQ(d.is_double_msch(), twice);
        EXPECT_EQ(msch_list::max_size(d), twice ? 4u : 8u);
        EXPECT_EQ(msch::max_elements(d), twice ? 100u : 50u);
        EXPECT_EQ(d.is_msch_supported(), twice);
        EXPECT_EQ(korda53_2tt::is_msch_supported(d.mod()), twice);
    }
    korda53_2tt d = of_version(::korda53_2tt::firmware::v1_08);
    set_double(d, true);
    d.mschs().resize(2);
    for (unsigned s = 0; s < 2; ++s)
        for (unsigned i = 0; i < 60; ++i)
            d.mschs()[s].push_back(make(i % 2 ? kind::gauge : kind::value, s * 10 + i % 8, int(i), int(i)));
    memory_controller p;
    p.set_dev(&d);
    d.mschs().write(p);
    EXPECT_EQ(p.log[1], "write 28212 " + std::to_string(6 * 1571));
    unsigned char const* at = &p.mem[28212];
    EXPECT_TRUE(std::all_of(at + 2 * 1571, at + 4 * 1571, [](unsigned char b) { return b == 0; }));
    for (unsigned s = 0; s < 2; ++s) {
        unsigned char const* high = at + (s + 4) * 1571 + 21;
        EXPECT_EQ(unpack_u16(high), s * 10 + 50 % 8) << s;       // element 50
        EXPECT_EQ(high[9 * 31 + 2], unsigned(kind::gauge)) << s; // element 59
        EXPECT_EQ(high[10 * 31 + 2], 0) << s;
    }
    korda53_2tt back = of_version(::korda53_2tt::firmware::v1_08);
    set_double(back, true);
    p.set_dev(&back);
    back.mschs().read(p);
    ASSERT_EQ(back.mschs().size(), 2u);
    EXPECT_EQ(back.mschs()[1].size(), 60u);
    EXPECT_TRUE(back.mschs() == d.mschs());
}

// The sizes the controller draws elements at: pictograms by the channel's kind, values and
// faceplates by font and digits.
TEST(korda53_2tt_msch, controller_sizes_of_elements)
{
    korda53_2tt const d = boards_config(::korda53_2tt::firmware::v1_08);
    auto icon = [](unsigned chan, msch_icon_definition::value_type pic, unsigned size,
                   msch_dir_definition::value_type dir) {
        element e = make(kind::icon, chan);
        e.set_icon(pic);
        e.set_font(std::uint8_t(size));
        e.set_dir(dir);
        return e;
    };
    using I = msch_icon_definition;
    using D = msch_dir_definition;
    struct {
        element e;
        unsigned width, height;
    } const cases[] = {
        {icon(5, I::pump, 0, D::up), 17, 17},      {icon(5, I::valve, 1, D::up), 25, 25},
        {icon(104, I::pump, 0, D::up), 33, 33},    {icon(108, I::pump, 1, D::up), 49, 49},
        {icon(108, I::valve, 0, D::up), 23, 29},   {icon(107, I::valve, 1, D::right), 27, 38},
        {icon(107, I::valve, 1, D::down), 27, 38}, {icon(107, I::valve, 1, D::left), 27, 37},
        {icon(154, I::pump, 1, D::up), 27, 37},    {icon(161, I::pump, 0, D::up), 23, 29},
        {icon(137, I::pump, 0, D::up), 33, 33},    {icon(140, I::pump, 0, D::up), 0, 0},
        {icon(81, I::pump, 0, D::up), 0, 0},       {icon(162, I::pump, 0, D::up), 0, 0},
    };
    for (auto const& c : cases) {
        msch_box const b = c.e.firm_size(d);
        EXPECT_EQ(b.width, c.width) << c.e.chan() << " " << c.e.font();
        EXPECT_EQ(b.height, c.height) << c.e.chan() << " " << c.e.font();
    }
    struct {
        unsigned font, digits, width, height;
    } const values[] = {{0, 3, 33, 10}, {1, 8, 81, 14}, {2, 5, 81, 18}, {3, 6, 121, 26}, {4, 8, 265, 42}};
    for (auto const& c : values)
        for (auto k : {kind::value, kind::control}) {
            element e = make(k, 81);
            e.set_font(std::uint8_t(c.font));
            e.set_digits(c.digits);
            msch_box const b = e.firm_size(d);
            EXPECT_EQ(b.width, c.width) << c.font << " " << c.digits;
            EXPECT_EQ(b.height, c.height) << c.font << " " << c.digits;
        }
    EXPECT_TRUE(is_output_chan(d, 137));
    EXPECT_FALSE(is_output_chan(d, 138));
    EXPECT_TRUE(is_regulator_chan(d, 154));
    EXPECT_FALSE(is_regulator_chan(d, 162));
}

// Values on the page: scaled channels at their display size plus 6, regulators by the font table,
// outputs 74 x 30, anything else 101 x 30; every element inside 613 x 471.
TEST(korda53_2tt_msch, values_fitted_by_channel)
{
    korda53_2tt const d = boards_config(::korda53_2tt::firmware::v1_08);
    struct {
        unsigned chan, font;
        unsigned width, height;
    } const cases[] = {
        {104, 0, 74, 30}, {137, 0, 74, 30},  {118, 0, 74, 30},        {138, 0, 101, 30},        {161, 2, 105, 24},
        {154, 0, 57, 16}, {162, 0, 101, 30}, {80, 0, 45 + 6, 10 + 6}, {81, 3, 105 + 6, 26 + 6},
    };
    for (auto const& c : cases) {
        element e = make(kind::value, c.chan, 600, 460);
        e.set_font(std::uint8_t(c.font));
        fit_element(d, e);
        EXPECT_EQ(e.width(), c.width) << c.chan;
        EXPECT_EQ(e.height(), c.height) << c.chan;
        EXPECT_EQ(e.left(), 613 - int(c.width)) << c.chan;
        EXPECT_EQ(e.top(), 471 - int(c.height)) << c.chan;
    }
}

TEST(korda53_2tt_msch, validation_texts_by_firmware)
{
    std::wstring const digits =
        L"Значение поля \"Количество цифр\" у элемента Значение 1 должно быть не меньше "
        L"количества знаков в пределах шкалы заданного канала";
    struct {
        firmware_version ver;
        std::vector<element> elements;
        std::vector<record> want;
    } const cases[] = {
        {::korda53_2tt::firmware::v1_03, {}, {{W, L"Не задано ни одного элемента", 0}}},
        {::korda53_2tt::firmware::v1_03,
         {make(kind::value, 154), make(kind::trend, 0, 200, 200), make(kind::control, 1, 400, 10),
          make(kind::bar, 155, 10, 300)},
         {{E, L"В версии 1.03 у элемента Значение 1 нет регулятора", 1},
          {E, L"В версии 1.03 элемента Тренд 2 нет", 2},
          {E, L"В версии 1.03 элемента Регулятор 3 нет", 3},
          {E, L"В версии 1.03 у элемента Барграф 4 нет регулятора", 4}}},
        {::korda53_2tt::firmware::v1_04,
         {make(kind::value, 154), make(kind::trend, 0, 200, 200), make(kind::control, 1, 400, 10),
          make(kind::bar, 155, 10, 300)},
         {}},
        // Two elements touching at an edge overlap, once for each one whose corner lies in the other.
        {::korda53_2tt::firmware::v1_08,
         {make(kind::gauge, 1), make(kind::gauge, 2, 10, 30), make(kind::gauge, 3, 300, 300)},
         {{W, L"Стрелочный индикатор 1 и Стрелочный индикатор 2 пересекаются", 0},
          {W, L"Стрелочный индикатор 2 и Стрелочный индикатор 1 пересекаются", 0}}},
        // A channel the slot would give back as another one.
        {::korda53_2tt::firmware::v1_08,
         {make(kind::value, 140), make(kind::bar, 104, 200, 10), make(kind::icon, 150, 400, 10),
          make(kind::banner, 140, 10, 300)},
         {{E, L"У элемента Значение 1 канал Аналоговый выход V1.03 не может храниться в контроллере", 1},
          {E, L"У элемента Барграф 2 канал Выход W1.01 не может храниться в контроллере", 2},
          {E, L"У элемента Пиктограмма 3 канал Аналоговый выход V2.05 не может храниться в контроллере", 3}}},
        // A faceplate keeps a regulator's index: past the eight regulators (154..161) it names none,
        // whatever channel 154 + index would be.
        {::korda53_2tt::firmware::v1_08,
         {make(kind::control, 7), make(kind::control, 8, 200, 10), make(kind::control, 0xFFFFFFFF, 400, 10)},
         {{E, L"У элемента Регулятор 2 задан несуществующий регулятор", 2},
          {E, L"У элемента Регулятор 3 задан несуществующий регулятор", 3}}},
    };
    for (auto const& c : cases) {
        korda53_2tt d = of_version(c.ver);
        d.mschs().resize(1);
        d.mschs()[0].set_pos(L"Котельная");
        for (element const& e : c.elements)
            d.mschs()[0].push_back(e);
        std::vector<record> got = validate(d.mschs(), d);
        // Only the texts of this table: the channels' own checks are the channel tests'.
        std::erase_if(
            got, [](record const& r) { return r.text.ends_with(L" не существует") || r.text.ends_with(L" отключен"); });
        EXPECT_EQ(got, c.want) << utf16_to_utf8(c.ver.str());
    }

    // A faceplate is checked as its regulator, a trend as its pens.
    korda53_2tt d = of_version(::korda53_2tt::firmware::v1_08);
    d.mschs().resize(1);
    d.mschs()[0].push_back(make(kind::control, 2));
    element t = make(kind::trend, 0, 200, 200);
    t.tr().chans = {0, 119, 0, 0};
    d.mschs()[0].push_back(t);
    std::vector<record> const got = validate(d.mschs(), d);
    auto names = [&](int cause) {
        return std::count_if(got.begin(), got.end(), [&](record const& r) { return r.cause == cause; });
    };
    EXPECT_EQ(names(1), 1) << "regulator 3 is off";
    EXPECT_EQ(names(2), 1) << "output 118 is off";

    // Digits against the scale of a calculated channel.
    korda53_2tt scaled = of_version(::korda53_2tt::firmware::v1_08);
    scaled.calcs()[0].set_sc(::kit::scale(-100.f, 1000.f));
    scaled.mschs().resize(1);
    for (unsigned n : {3u, 4u}) {
        element v = make(kind::value, 80);
        v.set_digits(n);
        scaled.mschs()[0].resize(0);
        scaled.mschs()[0].push_back(v);
        std::vector<record> const rs = validate(scaled.mschs(), scaled);
        EXPECT_EQ(std::count(rs.begin(), rs.end(), record{E, digits, 1}), n == 3 ? 1 : 0) << n;
    }
}

} // namespace msch_test
} // namespace k53tt_test
