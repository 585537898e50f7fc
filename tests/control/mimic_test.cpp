/*
 * Tests mimic schemes from editing through storage and controller memory to validation. Exchange
 * cases write the device's list into a simulated memory, then inspect the logged writes and raw
 * bytes, read them into a second list or verify against them. Picture cases follow a budget shared
 * by the schemes of one list, which set_back enforces but load does not, so oversized data can
 * still reach write and validate. The validation fixture fills the first scheme of a device and
 * compares the findings in order, with the related element's number, counted from 1, as the last
 * field where there is one.
 */
#include "korda46t/profile.hpp"
#include "fixture.hpp"

#include "model/text.hpp"

#include <gtest/gtest.h>

namespace mimic_test {

using namespace fixture;
using K = msch_element_definition;

namespace {

msch_element make(K::value_type kind, int left, int top, unsigned w = 10, unsigned h = 10, unsigned chan = 1)
{
    msch_element e;
    e.set_type(kind);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    e.set_chan(chan);
    return e;
}

// The fill byte tells pictures apart when their place in memory matters; budget cases depend on
// the length alone.
std::vector<std::uint8_t> picture(std::size_t n, std::uint8_t fill = 7)
{
    return std::vector<std::uint8_t>(n, fill);
}

// what() carries UTF-8, so it is widened before being compared with the wide Russian texts.
std::wstring message(std::exception const& e)
{
    return platform::sys::utf8_to_wide(e.what());
}

} // namespace

TEST(msch_exchange, no_scheme_writes_and_reads_only_the_count)
{
    exchange x;
    x.d.mschs_.write(x.m);
    ASSERT_EQ(x.m.writes.size(), 1u);
    EXPECT_EQ(x.m.writes[0], (std::pair<unsigned, unsigned>{15, 1}));
    msch_list back;
    // The list starts with three schemes so that reading a count of zero has to shrink it.
    back.resize(3);
    back.read(x.m);
    EXPECT_EQ(back.size(), 0u);
}

TEST(msch_exchange, records_pictures_and_address)
{
    exchange x;
    x.d.ver = ::korda46t::v1_3;
    msch_list& l = x.d.mschs_;
    l.resize(2);
    l[0].set_pos(L"Котельная");
    l[0].set_color(0x808080);
    l[0].push_back(make(K::gauge, 1, 2));
    l[0].push_back(make(K::bar, 3, 4));
    // The pictures are set in reverse order on purpose of the layout check: in memory they still
    // follow the scheme index.
    l[1].set_back(picture(5, 1));
    l[0].set_back(picture(3, 2));
    l.write(x.m);

    // The count goes first, then two records of 9818 bytes, each 18 bytes of name and colour plus
    // 50 elements of 196. Pictures are packed after a 32-byte size table: the first at 0x30000 +
    // 32 = 0x30020, the second 3 bytes later at 0x30023. The table itself is written last.
    std::vector<std::pair<unsigned, unsigned>> const writes = {
        {15, 1}, {0xA208, 2 * 9818}, {0x30020, 3}, {0x30023, 5}, {0x30000, 32}};
    EXPECT_EQ(x.m.writes, writes);
    EXPECT_EQ(x.m.mem[15], 2);
    EXPECT_EQ(unpack_text(&x.m.mem[0xA208], 16, true), l[0].pos());
    // The colour is stored as RGB565: 0x80 becomes 16 in five bits and 32 in six, so 0x8000 +
    // 0x400 + 0x10 = 0x8410.
    EXPECT_EQ(unpack_u16(&x.m.mem[0xA208 + 16]), 0x8410u);
    EXPECT_EQ(x.m.mem[0xA208 + 18 + 2], K::gauge);
    EXPECT_EQ(x.m.mem[0xA208 + 18 + 196 + 2], K::bar);
    // Sizes are four-byte little-endian numbers in scheme order, with zero for a scheme that has
    // no picture.
    EXPECT_EQ(x.m.bytes(0x30000, 12), (std::vector<unsigned char>{3, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));

    msch_list back;
    back.read(x.m);
    EXPECT_TRUE(back == l);
    EXPECT_NO_THROW(l.verify(x.m));

    // From this version the records start 16 bytes higher, so the address must follow the device
    // version.
    x.d.ver = ::korda46t::v1_4;
    x.m.writes.clear();
    l.write(x.m);
    EXPECT_EQ(x.m.writes[1].first, 0xA218u);
}

TEST(msch_exchange, empty_slots_are_skipped_on_reading)
{
    exchange x;
    x.d.mschs_.resize(1);
    msch& s = x.d.mschs_[0];
    s.push_back(make(K::gauge, 1, 1));
    s.push_back(make(K::gauge, 2, 2));
    // The empty slot is written in its place, but reading closes the gap: the fourth element comes
    // back at index 2 and is renumbered to match.
    s.push_back(make(K::none, 3, 3));
    s.push_back(make(K::gauge, 4, 4));
    x.d.mschs_.write(x.m);
    msch_list back;
    back.read(x.m);
    ASSERT_EQ(back[0].size(), 3u);
    EXPECT_EQ(back[0][2].left(), 4);
    EXPECT_EQ(back[0][2].num(), 2u);
}

TEST(msch_exchange, large_layout_puts_upper_halves_four_records_further)
{
    exchange x;
    x.d.gen_.set_double_msch(true);
    msch_list& l = x.d.mschs_;
    l.resize(2);
    // Left carries the element's index, so the bytes found in memory show which element landed
    // where.
    for (unsigned k = 0; k < 100; ++k)
        l[1].push_back(make(K::gauge, int(k), 0));
    l.write(x.m);
    // Scheme 1 has its first 50 elements in record 1 and the rest in record 1 + 4 = 5. Records 0
    // to 5 must therefore be written, six in all, although only two schemes are in use.
    EXPECT_EQ(x.m.writes[1], (std::pair<unsigned, unsigned>{0xA218, 6 * 9818}));
    unsigned const rec5 = 0xA218 + 5 * 9818;
    EXPECT_EQ(x.m.mem[rec5 + 18 + 2], K::gauge);
    EXPECT_EQ(x.m.mem[rec5 + 18 + 8], 50) << "element 50 is the first of record 5";
    EXPECT_EQ(x.m.bytes(rec5, 18), std::vector<unsigned char>(18, 0)) << "no name or colour in an upper half";
    EXPECT_EQ(x.m.bytes(0xA218 + 2 * 9818, 2 * 9818), std::vector<unsigned char>(2 * 9818, 0));

    msch_list back;
    back.read(x.m);
    EXPECT_EQ(back[1].size(), 100u);
    EXPECT_TRUE(back == l);
}

TEST(msch_exchange, what_does_not_fit_is_never_written)
{
    exchange x;
    msch_list& l = x.d.mschs_;
    l.resize(1);
    // One element more than the 50 a record holds. The refusal must come before the first write,
    // or the controller would be left with a half-written list.
    for (unsigned k = 0; k < 51; ++k)
        l[0].push_back(make(K::gauge, 0, 0));
    EXPECT_THROW(l.write(x.m), unit::write_error);
    EXPECT_TRUE(x.m.writes.empty());

    l[0].resize(0);
    // set_back would refuse this picture, so it is put into the saved form and loaded. At 0x30001
    // bytes it is one over the limit for a single picture, the excess that the message names.
    s11n::storage node;
    l.save(node);
    node.begin()->put(L"back", picture(0x30001));
    l.load(node);
    EXPECT_EQ(l[0].back().size(), 0x30001u);
    try {
        l.write(x.m);
        FAIL();
    } catch (unit::write_error const& e) {
        EXPECT_NE(message(e).find(L"превышен (слишком большое разрешение или количество цветов) на 1 байт."),
                  std::wstring::npos);
    }
    EXPECT_TRUE(x.m.writes.empty());
    EXPECT_EQ(validate(l, x.d), (std::vector<record>{
                                    {1,
                                     L"Размер фонового изображения мнемосхемы превышен (слишком большое разрешение или "
                                     L"количество цветов) на 1 байт.",
                                     0},
                                }));
}

TEST(msch_exchange, verification)
{
    exchange x;
    msch_list& l = x.d.mschs_;
    l.resize(2);
    l[1].push_back(make(K::gauge, 0, 0));
    l.write(x.m);
    // The change is made after writing, so memory holds the old left edge. The message counts
    // schemes from 1, hence index 1 is reported as 2.
    l[1][0].set_left(5);
    try {
        l.verify(x.m);
        FAIL();
    } catch (unit::verify_error const& e) {
        EXPECT_EQ(message(e), L"Мнемосхемы: ошибка верификации. Мнемосхема 2 не совпадает");
    }
    // Scheme 2 still differs as well, so getting the count message shows that the count is
    // compared before the contents.
    l.resize(3);
    try {
        l.verify(x.m);
        FAIL();
    } catch (unit::verify_error const& e) {
        EXPECT_EQ(message(e), L"Мнемосхемы: ошибка верификации. Количество мнемосхем не совпадает");
    }
}

TEST(msch_exchange, colours_verify_as_the_controller_keeps_them)
{
    // Each case gives a colour that RGB565 holds only approximately to one field of the scheme.
    struct colour_case {
        char const* field;
        void (*set)(msch&, colorref);
    };
    // The indexes rely on the order in which the loop below adds elements: 0 gauge, 1 complex bar,
    // 2 button, 3 banner.
    colour_case const cases[] = {
        {"background", [](msch& m, colorref c) { m.set_color(c); }},
        {"element colour", [](msch& m, colorref c) { m[0].set_color(c); }},
        {"element background", [](msch& m, colorref c) { m[0].set_back(c); }},
        {"legend", [](msch& m, colorref c) { m[1].set_legend_color(c); }},
        {"pushed button",
         [](msch& m, colorref c) {
             m[2].set_push_color(c);
             m[2].set_push_back(c);
         }},
        {"state entries",
         [](msch& m, colorref c) {
             m[3].bitems()[2].color = c;
             m[3].bitems()[2].back_color = c;
         }},
    };
    for (auto const& c : cases) {
        exchange x;
        msch_list& l = x.d.mschs_;
        l.resize(1);
        msch_element opaque = make(K::gauge, 0, 0);
        // The element background case needs a background that is in use, so the gauge is not
        // transparent.
        opaque.set_transparent(false);
        l[0].push_back(opaque);
        l[0].push_back(make(K::complex_bar, 20, 20));
        l[0].push_back(make(K::button, 40, 40));
        l[0].push_back(make(K::banner, 60, 60));
        c.set(l[0], 0x123456);
        l.write(x.m);
        EXPECT_NO_THROW(l.verify(x.m)) << c.field;
        msch_list back;
        back.read(x.m);
        // Verification compares colours at the controller's precision, while operator== compares
        // the exact values, so the two disagree here.
        EXPECT_FALSE(back[0] == l[0]) << c.field << ": the document keeps the colour it was given";

        // A colour the controller holds differently still fails.
        c.set(l[0], 0x103458);
        try {
            l.verify(x.m);
            ADD_FAILURE() << c.field;
        } catch (unit::verify_error const& e) {
            EXPECT_EQ(message(e), L"Мнемосхемы: ошибка верификации. Мнемосхема 1 не совпадает") << c.field;
        }
    }
}

TEST(msch_pictures, budget)
{
    msch_list l;
    l.resize(3);
    // Two limits apply: 0x30000 bytes for one picture and 0x50000 for the whole list. This picture
    // uses the first limit up and leaves 0x20000 of the second.
    EXPECT_NO_THROW(l[0].set_back(picture(0x30000)));
    try {
        l[1].set_back(picture(0x30001));
        FAIL();
    } catch (exception const& e) {
        EXPECT_EQ(message(e),
                  L"Размер фонового изображения мнемосхемы превышен (слишком большое разрешение или количество "
                  L"цветов) на 1 байт.");
    }
    // The refused picture has taken nothing from the budget.
    EXPECT_EQ(l.free_back_mem(), 0x20000u);
    EXPECT_NO_THROW(l[1].set_back(picture(0x20000)));
    EXPECT_THROW(l[2].set_back(picture(1)), exception);
    EXPECT_TRUE(l[2].back().empty());
    // The budget is full at this point, so the call succeeds only if the scheme's old picture is
    // not counted against its new one. One byte is then free.
    EXPECT_NO_THROW(l[1].set_back(picture(0x1FFFF))) << "a scheme may replace its own picture";

    msch_list copy(l);
    // Dropping 0x1FFFF bytes and adding the free one gives the copy exactly 0x20000. The original
    // still reports 1, so the copied schemes must count against their own list.
    copy[1].set_back({});
    EXPECT_NO_THROW(copy[2].set_back(picture(0x20000))) << "a copy keeps its own budget";
    EXPECT_EQ(l.free_back_mem(), 1u);
}

TEST(msch_pictures, reading_replaces_the_pictures_in_the_budget)
{
    exchange x;
    msch_list& l = x.d.mschs_;
    l.resize(2);
    l[0].set_back(picture(0x10000));
    l[1].set_back(picture(0x30000));
    l.write(x.m);
    msch_list back;
    back.resize(2);
    // The target list starts with its budget of 0x50000 used up. The incoming pictures total
    // 0x40000 and fit only if the old ones stop counting as they are replaced.
    back[0].set_back(picture(0x30000));
    back[1].set_back(picture(0x20000));
    EXPECT_NO_THROW(back.read(x.m));
    EXPECT_TRUE(back == l);

    // This is the top byte of the first size, which turns 0x10000 into 0x7F010000. The size has to
    // be checked before anything is allocated or read by it.
    x.m.mem[0x30000 + 3] = 0x7F;
    EXPECT_THROW(back.read(x.m), unit::read_error) << "an impossible size is refused before it is read";
}

TEST(msch_pictures, total_budget_in_validation)
{
    dev d;
    s11n::storage node;
    for (unsigned i = 0; i < 2; ++i) {
        s11n::storage& s = node.put_child(L"msch");
        // Each picture is within the limit for one, but 0x30000 + 0x20001 is one byte over
        // 0x50000. Loading accepts that and leaves it to validation to report.
        s.put(L"back", picture(i == 0 ? 0x30000 : 0x20001));
    }
    d.mschs_.load(node);
    EXPECT_EQ(validate(d.mschs_, d),
              (std::vector<record>{{1, L"Общий размер фоновых изображений мнемосхем превышен на 1 байт.", 0}}));
}

TEST(msch_list_ops, resize_erase_and_names)
{
    msch_list l;
    // A scheme past the count can still be read and has a default name made from its index plus
    // one. Bringing it into use clears that name.
    EXPECT_EQ(l[3].pos(), unit::korstr(L"Мнемосхема 4"));
    l.resize(3);
    EXPECT_TRUE(l[1].pos().empty()) << "a scheme brought into use is empty";
    l[0].set_pos(L"a");
    l[1].set_pos(L"b");
    l[2].set_pos(L"c");
    // Erasing moves later schemes down, renumbers them and empties the slot left at the end. An
    // index past the count, as with 5 below, changes nothing.
    l.erase(1);
    EXPECT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1].pos(), L"c");
    EXPECT_EQ(l[1].num(), 1u);
    EXPECT_TRUE(l[2].pos().empty());
    l.erase(5);
    EXPECT_EQ(l.size(), 2u);

    msch s;
    s.push_back(make(K::gauge, 1, 0));
    s.push_back(make(K::gauge, 2, 0));
    s.push_back(make(K::gauge, 3, 0));
    s.erase(0);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].left(), 2);
    EXPECT_EQ(s[0].num(), 0u);
    // The number in a name follows the current position, so the former second gauge is now called
    // the first.
    EXPECT_EQ(s[0].name(), L"Стрелочный индикатор 1");
}

TEST(msch_storage, round_trip_and_limits)
{
    msch_list l;
    l.resize(2);
    l[0].set_pos(L"");
    l[1].push_back(make(K::bar, 1, 2));
    l[1].set_color(0x123456);
    l[1].set_back(picture(4, 0xFE));
    s11n::storage node;
    l.save(node);
    // Only schemes in use are saved, one child each. An empty name is still stored, which keeps it
    // distinct from an absent one.
    EXPECT_EQ(node.size(), 2u);
    std::wstring text;
    EXPECT_TRUE(node.begin()->get(L"pos", text));
    EXPECT_TRUE(std::next(node.begin())->get_child(L"back").is_binary());
    msch_list back;
    back.load(node);
    EXPECT_TRUE(back == l);

    // Ten stored schemes are cut to the eight that a list can hold.
    s11n::storage many;
    for (int i = 0; i < 10; ++i)
        many.put_child(L"msch");
    back.load(many);
    EXPECT_EQ(back.size(), 8u);
}

// Validation --------------------------------------------------------------------------------------

namespace {

// d must stay declared before s, because members are initialised in that order and s refers into
// d. The reference is also used after the list is resized, so resizing must leave the first scheme
// where it is.
struct msch_check : ::testing::Test {
    dev d;
    msch& s;

    msch_check() : s(d.mschs_[0]) { d.mschs_.resize(1); }
    std::vector<record> run() { return validate(d.mschs_, d); }
    void add(msch_element const& e) { s.push_back(e); }
};

} // namespace

TEST_F(msch_check, overlaps_are_found_by_corners)
{
    add(make(K::gauge, 0, 0, 10, 10));
    // Each finding comes from one element having a corner inside another. Equal rectangles
    // therefore give two, while a small one wholly inside a large one gives a single finding that
    // names the small one first.
    add(make(K::gauge, 0, 0, 10, 10));
    EXPECT_EQ(run().size(), 2u) << "the same rectangle, reported both ways";

    s.resize(0);
    add(make(K::gauge, 0, 0, 100, 100));
    add(make(K::gauge, 10, 10, 5, 5));
    EXPECT_EQ(run(), (std::vector<record>{{0, L"Стрелочный индикатор 2 и Стрелочный индикатор 1 пересекаются", 0}}));

    s.resize(0);
    add(make(K::bar, 0, 40, 100, 10));
    add(make(K::bar, 40, 0, 10, 100));
    EXPECT_TRUE(run().empty()) << "a cross has no corner inside the other";

    s.resize(0);
    add(make(K::gauge, 0, 0, 10, 10));
    // The rectangles share the point 9, 9, which gives a finding each way; the third is the
    // refusal of the kind itself.
    add(make(K::none, 9, 9, 10, 10));
    EXPECT_EQ(run().size(), 3u) << "elements of kind none take part, and are refused";
}

TEST_F(msch_check, element_rules)
{
    d.ver = ::korda46t::v1_0;
    // Elements stand 20 apart and are 1 by 1, so no overlap findings mix with the expected ones.
    // The navigation button is the seventh element and must add no finding.
    msch_element fan = make(K::icon, 0, 0, 1, 1, 60);
    fan.set_icon(msch_icon_definition::fan);
    add(fan);
    add(make(K::cyclestage, 20, 0, 1, 1, 20));
    add(make(K::cyclestage, 40, 0, 1, 1, 3));
    add(make(K::command, 60, 0, 1, 1, 200));
    // Loops start at channel 118, so 119 is the second regulator, which is not enabled here.
    add(make(K::control, 80, 0, 1, 1, 119));
    msch_element bar = make(K::bar, 100, 0, 1, 1, 7);
    d.analog_types[7] = 3;
    d.has_dsc_.insert(7);
    add(bar);
    msch_element nav = make(K::button, 120, 0, 1, 1, 1000);
    nav.set_move_button(true);
    add(nav);
    msch_element p = make(K::chan_param, 140, 0, 1, 1, 60);
    p.set_chan_param(msch_chan_param_type_definition::eu);
    add(p);
    EXPECT_EQ(run(), (std::vector<record>{
                         {1, L"В версии 1.00 у элемента Пиктограмма 1 нет вентилятора", 1},
                         {1, L"Стадия 20 не существует", 2},
                         {0, L"У элемента Стадия циклограммы 3 выбрана неактивная стадия", 3},
                         {1, L"Команда 200 не существует", 4},
                         {0, L"У элемента Регулятор 5 неактивен контур регулирования Регулятор 2", 5},
                         {1, L"У элемента Барграф 6 К7 должен быть аналоговым", 6},
                         {1,
                          L"Элемент Параметр канала 8 выбран параметр \"Единица измерения\" для канала с недоступным "
                          L"параметром",
                          8},
                     }));
    for (auto const& c : d.checks)
        EXPECT_NE(c.chan, 1000) << "a navigation button names no channel";
}

// The edit lock is kept as the output's place among the outputs: a channel past the last output
// is refused, not written as no lock.
TEST_F(msch_check, edit_lock_is_an_output_the_record_holds)
{
    d.ver = ::korda46t::v1_3;
    auto range = [](unsigned c) {
        return std::vector<record>{
            {1, L"Значение поля \"Канал блокировки\" (" + std::to_wstring(c) + L") должно быть в диапазоне [54 .. 117]",
             1}};
    };
    struct {
        unsigned lock;
        std::vector<record> out;
        // The stored code is the channel minus 53, with 0 for no lock: 54 gives 1 and 117 gives
        // 64. Channel 308 would give 255, which still fits the byte, so it has to be refused by
        // range and not by width.
        unsigned char code;
    } const cases[] = {{0, {}, 0}, {54, {}, 1}, {117, {}, 64}, {118, range(118), 0}, {308, range(308), 0}};
    for (auto const& c : cases) {
        s.resize(0);
        msch_element b = make(K::button, 0, 0, 10, 10, 1);
        b.set_edit(true);
        b.set_block_chan(c.lock);
        add(b);
        EXPECT_EQ(run(), c.out) << c.lock;
        memory m;
        m.set_dev(&d);
        // Writing is done for refused values too, to show that they are stored as 0.
        d.mschs_.write(m);
        EXPECT_EQ(m.mem[0xA208 + 18 + 192], c.code) << c.lock;
    }
}

// A regulator element keeps its regulator's index in bytes 0-1: a channel before the loops would
// come back as the first loop, one past them names no regulator; both are refused.
TEST_F(msch_check, a_regulator_element_is_on_a_loop)
{
    d.ver = ::korda46t::v1_3;
    // Both loops are enabled so that channels 118 and 119 bring no finding about an inactive
    // regulator.
    d.regs_[0].set_enabled(true);
    d.regs_[1].set_enabled(true);
    auto refused = [](unsigned c) {
        return std::vector<record>{
            {1, L"У элемента Регулятор 1 канал К" + std::to_wstring(c) + L" не является контуром регулирования", 1}};
    };
    struct {
        unsigned chan;
        std::vector<record> out;
        // The index is the channel minus 118. Channels below that are stored as 0, and 120 is
        // stored as 2 although validation refuses it.
        unsigned char index;
    } const cases[] = {{118, {}, 0}, {119, {}, 1}, {117, refused(117), 0}, {0, refused(0), 0}, {120, refused(120), 2}};
    for (auto const& c : cases) {
        s.resize(0);
        add(make(K::control, 0, 0, 10, 10, c.chan));
        EXPECT_EQ(run(), c.out) << c.chan;
        memory m;
        m.set_dev(&d);
        d.mschs_.write(m);
        EXPECT_EQ(m.mem[0xA208 + 18], c.index) << c.chan;
        EXPECT_EQ(m.mem[0xA208 + 18 + 1], 0) << c.chan;
    }
}

TEST_F(msch_check, trend_lines_and_lists)
{
    msch_element t = make(K::trend, 0, 0);
    // Trend lines hold the channel plus one, with 0 for an unused line: 1 means channel 0 and 32
    // means channel 31, which is why the device state below is set for 0 and 31. A value element
    // holds its channel directly, so 33 stays 33.
    t.tr().chans = {1, 0, 32, 0};
    d.aout.insert(0);
    d.calc_types[31] = 1;
    add(t);
    msch_element v = make(K::value, 50, 0, 1, 1, 33);
    v.set_edit(true);
    v.vitems().type = msch_list_type_definition::none;
    d.calc_list.insert(33);
    add(v);
    EXPECT_EQ(run(), (std::vector<record>{
                         {1, L"Канал Вход I01 не существует", 1},
                         {0, L"У элемента Тренд 1 К31 должен быть вида Формула или Ручной ввод", 1},
                         {1, L"У элемента Значение 2 должен быть определен Тип списка", 2},
                     }));
    // Two checks come from the used trend lines and one from the value; unused lines ask the
    // device nothing.
    ASSERT_EQ(d.checks.size(), 3u);
    EXPECT_EQ(d.checks[0].prefix, L"У элемента Тренд 1 ");
    EXPECT_EQ(d.checks[0].type, unit::validator::record::warning);
}

TEST_F(msch_check, too_many_elements_or_schemes)
{
    for (unsigned k = 0; k < 51; ++k)
        add(make(K::none, 0, 0, 0, 0));
    // Elements of kind none bring findings of their own, so only the first one, about the count,
    // is compared.
    auto const r = run();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], (record{1, L"Количество элементов превышает 50", 0}));
    // In the large layout a scheme takes two records, which halves the limit from eight schemes to
    // four. The elements are removed so that only the scheme count is left to report.
    d.gen_.set_double_msch(true);
    d.mschs_.resize(5);
    s.resize(0);
    EXPECT_EQ(run(), (std::vector<record>{{1, L"Количество мнемосхем превышает 4", 0}}));
}

} // namespace mimic_test
