/*
 * Packs mimic elements into the controller's 196-byte records and back, and saves them as
 * documents, comparing bytes, fields and equality. Small helpers build an element, pack it and
 * read the record into a new one, and tables of rows pair an element or a record with what is
 * expected of it. The same bytes mean different things by kind, and the device given to pack and
 * unpack supplies the firmware version and the widths of list channels. Equality has to pass over
 * what a kind does not put in its record, which the round trips rely on.
 */
#include "korda46t/profile.hpp"
#include "fixture.hpp"

#include "model/text.hpp"

#include <gtest/gtest.h>

namespace mimic_element_test {

using namespace fixture;
using K = msch_element_definition;

namespace {

// Leaves the other fields at a new element's defaults; the channel is 1 unless the test cares.
msch_element element(K::value_type kind, unsigned chan = 1)
{
    msch_element e;
    e.set_type(kind);
    e.set_chan(chan);
    return e;
}

// The buffer starts zeroed, so bytes a kind does not write are 0 in the comparisons.
std::vector<unsigned char> record_of(msch_element const& e, dev const& d)
{
    std::vector<unsigned char> r(196, 0);
    e.pack(r.data(), 196, d);
    return r;
}

// Unpacked into a new element: fields the record lacks come back as defaults, not as they were in
// e.
msch_element read_back(msch_element const& e, dev const& d)
{
    auto const r = record_of(e, d);
    msch_element back;
    back.unpack(r.data(), 196, d);
    return back;
}

} // namespace

TEST(msch_colors, rgb565_both_ways)
{
    // The colour parts keep 5, 6 and 5 bits: in 0x123456 they give 2, 13 and 10, packed as 0x11AA,
    // and return as 0x103450 with the low bits gone. White and 0xACACAC have to return exactly, so
    // widening is more than a shift.
    struct {
        colorref in;
        std::uint16_t packed;
        colorref out;
    } const cases[] = {
        {0xFFFFFF, 0xFFFF, 0xFFFFFF}, {0xACACAC, 0xAD75, 0xACACAC}, {0x808080, 0x8410, 0x808080},
        {0x123456, 0x11AA, 0x103450}, {0x0000FF, 0x001F, 0x0000FF}, {0x000000, 0x0000, 0x000000},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(pack_color(c.in), c.packed) << std::hex << c.in;
        EXPECT_EQ(unpack_color(c.packed), c.out) << std::hex << c.in;
    }
}

TEST(msch_element_record, common_part)
{
    dev d;
    msch_element e = element(K::gauge, 0x1234);
    // Coordinates are signed 16-bit numbers, low byte first: -5 is FB FF at bytes 8-9, and 300 is
    // 2C 01 at 10-11.
    e.set_left(-5);
    e.set_top(300);
    e.set_width(40);
    e.set_height(60);
    e.set_color(0xFFFFFF);
    // Opaque, so the 0x80 bit of byte 4 stays clear and the background counts in the comparison.
    e.set_transparent(false);
    e.set_back(0x808080);
    auto const r = record_of(e, d);
    // Kind at byte 2, width at 12, height at 14, colour at 16-17, background at 24-25. Both
    // colours survive the 16-bit form exactly, or the equality below would fail.
    std::vector<unsigned char> const head = {0x34, 0x12, 5, 0,    0x00, 0, 0, 0, 0xFB, 0xFF, 0x2C, 0x01, 40,
                                             0,    60,   0, 0xFF, 0xFF, 0, 0, 0, 0,    0,    0,    0x10, 0x84};
    EXPECT_EQ(std::vector<unsigned char>(r.begin(), r.begin() + 26), head);
    msch_element const back = read_back(e, d);
    EXPECT_EQ(back.left(), -5);
    EXPECT_TRUE(back == e);
}

TEST(msch_element_record, kinds)
{
    // make builds the element, and bytes lists the (offset, value) pairs to check; other offsets
    // are not looked at. Every row is also read back and must equal its source.
    struct row {
        char const* what;
        msch_element (*make)();
        std::vector<std::pair<unsigned, unsigned>> bytes;
    };
    row const rows[] = {
        {"value with font 2, edit lock and list type",
         [] {
             msch_element e = element(K::value, 40);
             e.set_font(2);
             e.set_edit(true);
             e.set_digits(5);
             // block_chan is held less 53 at byte 192: 60 gives 7, and 54 in the button row gives
             // 1.
             e.set_block_chan(60);
             e.vitems().ban_arrow_inp = true;
             e.vitems().type = msch_list_type_definition::names;
             return e;
         },
         {{4, 0x80 | 3 | 0x08 | 0x20}, {5, 0x10}, {12, 5}, {13, 0}, {192, 7}, {193, 0}}},
        {"control on the second loop",
         [] {
             // A control has a loop number in place of the channel: 118 is 0 and 119 is 1.
             msch_element e = element(K::control, 119);
             e.set_font(3);
             return e;
         },
         {{0, 1}, {1, 0}, {4, 0x82}, {12, 5}}},
        {"fan pictogram under 1.01",
         [] {
             msch_element e = element(K::icon, 60);
             e.set_icon(msch_icon_definition::fan);
             e.set_clockwise(msch_clockwise_definition::anti_clockwise);
             e.set_dir(msch_dir_definition::down);
             e.set_font(1);
             // Red goes out in the low bits, as 0x001F, so byte 16 is 1F and byte 17 is 0.
             e.bitems()[0].color = 0x0000FF;
             e.bitems()[3].back_color = 0;
             e.set_text(L"AB");
             return e;
         },
         {{4, 0x80 | 1 | 2 | 8 | 0x30 | 0x40}, {16, 0x1F}, {17, 0}, {30, 0}, {31, 0}, {32, 'A'}, {33, 'B'}, {34, 0}}},
        {"valve turned left swaps its size",
         [] {
             msch_element e = element(K::icon, 60);
             e.set_icon(msch_icon_definition::valve);
             e.set_dir(msch_dir_definition::left);
             // Width 23 goes to byte 14 and height 29 to byte 12, the reverse of other elements.
             // Reading has to swap them back, or the equality would fail.
             e.set_width(23);
             e.set_height(29);
             return e;
         },
         {{4, 0x80 | 0x0C | 0x20}, {12, 29}, {14, 23}, {32, ' '}, {33, 0}}},
        {"banner entries",
         [] {
             msch_element e = element(K::banner, 3);
             auto& b = e.bitems();
             b[0].font = 2;
             b[0].is_transparent = false;
             b[0].color = 0xFFFFFF;
             b[1].status_type = msch_banner_state_definition::false_state;
             b[1].is_break = true;
             // One byte for each entry from 192, so entry 1 is at 193.
             b[1].lims = 0xFF;
             // Seventeen characters fill bytes 112 to 128, and the closing zero is at 129.
             b[2].text1 = L"ABCDEFGHIJKLMNOPQ";
             return e;
         },
         {{4, 0x0B},
          {5, 0xC0},
          {6, 0x88},
          {16, 0xFF},
          {17, 0xFF},
          {18, 0},
          {193, 0xFF},
          {112, 'A'},
          {128, 'Q'},
          {129, 0},
          {130, ' '},
          {132, 0},
          {133, ' '}}},
        {"bar",
         [] {
             msch_element e = element(K::bar);
             e.set_dir(msch_dir_definition::left);
             e.set_color_limits(true);
             return e;
         },
         {{4, 0x87}}},
        {"stream under 1.01 keeps its static transparency",
         [] {
             msch_element e = element(K::stream);
             e.set_dir(msch_dir_definition::right);
             e.set_status(msch_status_definition::work);
             // Needs 1.01: the same flag under v1_0 leaves byte 4 at 0x80, as a later test shows.
             e.set_static_transparent(true);
             return e;
         },
         {{4, 0x8D}}},
        {"trend lines",
         [] {
             // Channel 99 is not in the record: bytes 0-1 hold the first line's channel, 5.
             msch_element e = element(K::trend, 99);
             // The other lines follow from byte 32, low byte first, so 0x102 is 2 and 1 at 36-37.
             // Colours take one byte each from 52.
             e.tr().chans = {5, 0, 0, 0x102};
             e.tr().colors = {1, 2, 11, 3};
             e.tr().period = trend_period_definition::s30;
             e.tr().is_show_legend = false;
             e.tr().is_thick_trend = true;
             return e;
         },
         {{0, 5}, {1, 0}, {4, 0xA5}, {32, 0}, {34, 0}, {36, 2}, {37, 1}, {52, 1}, {54, 11}, {55, 3}}},
        {"status",
         [] {
             msch_element e = element(K::status);
             e.set_size_mode(msch_status_size_mode::large);
             return e;
         },
         {{4, 0x81}}},
        {"complex bar",
         [] {
             msch_element e = element(K::complex_bar);
             e.set_dir_ex(msch_compl_dir_definition::vertical);
             e.set_legend_color(0xFFFFFF);
             return e;
         },
         {{4, 0x81}, {18, 0xFF}, {19, 0xFF}}},
        {"navigation button",
         [] {
             msch_element e = element(K::button, 70);
             e.set_move_button(true);
             e.set_butt_move_mode(msch_button_move_mode_definition::trend);
             e.set_butt_move_num(3);
             e.set_button_type(msch_button_type_definition::tumbler);
             e.set_font(2);
             e.set_text(L"Pusk");
             e.set_push_color(0xFFFFFF);
             e.set_block_chan(54);
             return e;
         },
         {{4, 0x80 | 3 | 0x10}, {5, 0x05}, {6, 2}, {18, 0xFF}, {26, 0xFF}, {32, 'P'}, {36, 0}, {52, 0}, {192, 1}}},
        {"channel parameter",
         [] {
             msch_element e = element(K::chan_param);
             e.set_chan_param(msch_chan_param_type_definition::scale);
             e.set_font(2);
             return e;
         },
         {{4, 0x93}}},
        {"command colours",
         [] {
             msch_element e = element(K::command, 150);
             e.set_edit(true);
             // State colours lie two bytes apart from 16, so state 2 is at 20-21.
             e.bitems()[2].color = 0xFFFFFF;
             return e;
         },
         {{0, 150}, {4, 0x88}, {20, 0xFF}, {21, 0xFF}, {24, 0xFF}}},
    };
    dev d;
    for (row const& r : rows) {
        msch_element const e = r.make();
        auto const bytes = record_of(e, d);
        for (auto const& [offset, value] : r.bytes)
            EXPECT_EQ(bytes[offset], value) << r.what << " @" << offset;
        // Holds although some fields are lost, such as channel 99 of the trend, because equality
        // passes over what a kind does not use.
        EXPECT_TRUE(e == read_back(e, d)) << r.what;
    }
}

TEST(msch_element_record, reading_rules)
{
    dev d;
    msch_element v = element(K::value, 35);
    // Byte 12 of a value carries its digits and not its width, so the width reads back as a new
    // element's 30.
    v.set_font(3);
    v.set_digits(6);
    msch_element back = read_back(v, d);
    EXPECT_EQ(back.font(), 3);
    EXPECT_EQ(back.width(), 30u);
    EXPECT_EQ(back.digits(), 6u);

    // For a list channel the device decides: its longest name, 9, goes into byte 12, while reading
    // takes the value length, 4, from the device and not from the record.
    d.calc_list.insert(35);
    d.list_widths[35] = {9, 4};
    v.vitems().type = msch_list_type_definition::names;
    auto r = record_of(v, d);
    EXPECT_EQ(r[12], 9) << "a list channel writes its longest name";
    back.unpack(r.data(), 196, d);
    EXPECT_EQ(back.digits(), 4u);

    // 5 is no control loop and falls back to the first, 118.
    msch_element c = element(K::control, 5);
    EXPECT_EQ(read_back(c, d).chan(), 118u);
    c.set_chan(119);
    EXPECT_EQ(read_back(c, d).chan(), 119u);

    msch_element b = element(K::button);
    // Twenty characters are cut to 17 for a button; for the pictogram below, sixteen are cut to
    // 15.
    b.set_text(L"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(read_back(b, d).text(), L"ABCDEFGHIJKLMNOPQ");
    msch_element i = element(K::icon);
    i.set_text(L"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(read_back(i, d).text(), L"ABCDEFGHIJKLMNO");
    i.set_text(L"");
    EXPECT_EQ(read_back(i, d).text(), L" ");
    // Asked both ways round, since the allowance for a blank must not depend on which side has the
    // empty text.
    EXPECT_TRUE(i == read_back(i, d));
    EXPECT_TRUE(read_back(i, d) == i) << "the record keeps an empty text as one blank";
    // Real text must still be told apart, Cyrillic letters included.
    i.set_text(L"Н1");
    msch_element other = i;
    other.set_text(L"Н2");
    EXPECT_FALSE(read_back(other, d) == i);

    // The first entry's colours share bytes 16-17 and 24-25 with the element's own, so a banner
    // reads them into both.
    msch_element banner = element(K::banner);
    banner.bitems()[0].color = 0x0000FF;
    banner.bitems()[0].back_color = 0x00FF00;
    banner.bitems()[0].is_transparent = false;
    back = read_back(banner, d);
    EXPECT_EQ(back.color(), 0x0000FFu);
    EXPECT_EQ(back.back(), 0x00FF00u);
    EXPECT_FALSE(back.transparent());

    msch_element t = element(K::trend);
    // Each colour is one byte: 255 is all ones and widens to -1.
    t.tr().colors[2] = 255;
    EXPECT_EQ(read_back(t, d).tr().colors[2], unsigned(-1)) << "colours read back sign-extended";
    msch_element lims = element(K::banner);
    // One byte again, so 0x1FF loses its ninth bit and returns as 0xFF.
    lims.bitems()[3].lims = 0x1FF;
    EXPECT_EQ(read_back(lims, d).bitems()[3].lims, 0xFF);

    // 15 is not one of the kinds. back is reused, so its former kind must be replaced by none.
    r.assign(196, 0);
    r[2] = 15;
    back.unpack(r.data(), 196, d);
    EXPECT_EQ(back.type().value(), K::none);
}

// Records whose bytes stand in place of the element's own channel or colours: a trend's first
// line, a fan's first state. The element read keeps a new element's own values there.
TEST(msch_element_record, what_stands_in_place_of_the_own_values_is_not_taken_as_them)
{
    // The records are set byte by byte, so unpack is tested apart from pack.
    struct row {
        char const* what;
        std::vector<std::pair<unsigned, unsigned>> bytes;
        void (*check)(msch_element const&);
    } const rows[] = {
        {"a trend's first line on channel 5",
         {{0, 5}, {2, K::trend}, {32, 31}},
         [](msch_element const& e) {
             EXPECT_EQ(e.chan(), msch_element().chan());
             EXPECT_EQ(e.tr().chans[0], 5u);
             EXPECT_EQ(e.tr().chans[1], 31u);
         }},
        {"a fan whose first state is red on green",
         {{2, K::icon}, {4, 0x30}, {16, 0x1F}, {24, 0xE0}, {25, 0x07}, {32, ' '}},
         [](msch_element const& e) {
             // The 0x30 in byte 4 makes the pictogram a fan; 0x001F and 0x07E0 are the red and
             // green of its first state.
             EXPECT_EQ(e.icon().value(), msch_icon_definition::fan);
             EXPECT_EQ(e.bitems()[0].color, 0x0000FFu);
             EXPECT_EQ(e.bitems()[0].back_color, 0x00FF00u);
             EXPECT_EQ(e.color(), msch_element().color());
             EXPECT_EQ(e.back(), msch_element().back());
         }},
    };
    dev d;
    for (row const& r : rows) {
        // The check functions do not know their row, so the trace names it in a failure.
        SCOPED_TRACE(r.what);
        std::vector<unsigned char> rec(196, 0);
        for (auto const& [offset, value] : r.bytes)
            rec[offset] = static_cast<unsigned char>(value);
        msch_element e;
        e.unpack(rec.data(), 196, d);
        r.check(e);
        // The element read writes its bytes back as they came.
        auto const again = record_of(e, d);
        for (auto const& [offset, value] : r.bytes)
            EXPECT_EQ(again[offset], value) << offset;
    }
}

TEST(msch_element_record, fan_and_stream_before_1_01)
{
    dev d;
    d.ver = ::korda46t::v1_0;
    msch_element f = element(K::icon, 60);
    f.set_icon(msch_icon_definition::fan);
    f.set_invers(msch_invers_definition::invers);
    f.set_status(msch_status_definition::work);
    // Before 1.01 a fan has no state colours in its record, so this white must not reach byte 16.
    f.bitems()[0].color = 0xFFFFFF;
    auto const r = record_of(f, d);
    EXPECT_EQ(r[4], 0x80 | 0x02 | 0x30 | 0x40);
    EXPECT_EQ(r[16], 0) << "no state colours";
    msch_element s = element(K::stream);
    s.set_static_transparent(true);
    EXPECT_EQ(record_of(s, d)[4], 0x80);
}

TEST(msch_element_record, fonts_of_banners_buttons_and_stages)
{
    dev d;
    // A value swaps the codes of fonts 2 and 3 and gets both back. Buttons, channel parameters and
    // stages write 3 for either, so their font 3 comes back as 2, and that loss is expected. For a
    // control, font 4 is code 4.
    struct {
        K::value_type kind;
        unsigned font;
        unsigned code;
        unsigned back;
    } const cases[] = {
        {K::value, 2, 3, 2},      {K::value, 3, 2, 3},      {K::button, 2, 3, 2},     {K::button, 3, 3, 2},
        {K::chan_param, 3, 3, 2}, {K::cyclestage, 2, 3, 2}, {K::cyclestage, 3, 3, 2}, {K::control, 4, 4, 4},
    };
    for (auto const& c : cases) {
        msch_element e = element(c.kind);
        e.set_font(std::uint8_t(c.font));
        EXPECT_EQ(record_of(e, d)[4] & 7u, c.code) << int(c.kind) << " " << c.font;
        EXPECT_EQ(read_back(e, d).font(), c.back) << int(c.kind) << " " << c.font;
    }
}

TEST(msch_element_storage, round_trips_by_kind)
{
    dev d;
    // Steps through the enumerators by number, so the kinds from value to command must stay
    // consecutive. Each gets the same settings, whether its kind uses them or not.
    for (auto k = K::value; k <= K::command; k = K::value_type(k + 1)) {
        msch_element e = element(k, 60);
        e.set_transparent(false);
        e.set_back(0x123456);
        e.set_left(-7);
        e.set_font(1);
        e.set_width(44);
        e.set_digits(4);
        e.set_text(L"Текст");
        e.bitems()[1].text2 = L"строка";
        e.bitems()[1].lims = 3;
        e.tr().chans = {3, 4, 5, 6};
        e.vitems().ban_hand_inp = true;
        s11n::storage node;
        e.save(node);
        msch_element back;
        back.load(node);
        EXPECT_TRUE(back == e) << int(k);
    }
    msch_element t = element(K::trend);
    s11n::storage node;
    t.save(node);
    std::wstring text;
    EXPECT_FALSE(node.get(L"back", text)) << "a transparent element stores no background";

    // A valve draws its sign in the background colour, transparent or not.
    msch_element v = element(K::icon);
    v.set_icon(msch_icon_definition::valve);
    v.set_back(0x00ACFF);
    ASSERT_TRUE(v.transparent());
    s11n::storage valve;
    v.save(valve);
    msch_element kept;
    kept.load(valve);
    EXPECT_TRUE(kept.transparent());
    EXPECT_EQ(kept.back(), v.back());
    EXPECT_TRUE(kept == v);
    // node still holds the trend saved above; without its trend child the load must throw rather
    // than fill in defaults.
    node.get_child(L"trend").set_name(L"other");
    msch_element back;
    EXPECT_THROW(back.load(node), unit::load_error);
}

// A transparent element's record still carries a background at bytes 24-25: read from the
// controller, saved and reopened, the document writes the record it read.
TEST(msch_element_storage, a_read_record_survives_save_and_reopen_transparent)
{
    dev d;
    struct row {
        char const* what;
        K::value_type kind;
        unsigned chan;
        unsigned char flags; // byte 4 beside the transparency bit
    };
    row const rows[] = {
        {"value", K::value, 60, 0},      {"pump", K::icon, 60, 0},         {"valve", K::icon, 60, 0x20},
        {"fan", K::icon, 60, 0x30},      {"banner", K::banner, 60, 0},     {"bar", K::bar, 60, 0},
        {"gauge", K::gauge, 60, 0},      {"stream", K::stream, 60, 0},     {"trend", K::trend, 60, 0},
        {"control", K::control, 118, 0}, {"status", K::status, 60, 0},     {"complex bar", K::complex_bar, 60, 0},
        {"button", K::button, 60, 0},    {"tumbler", K::button, 60, 0x10}, {"channel parameter", K::chan_param, 60, 0},
        {"stage", K::cyclestage, 3, 0},  {"command", K::command, 3, 0},
    };
    for (row const& c : rows) {
        // The controller's record of a new element's size: transparent, its background 0xFD60 at 24-25.
        std::vector<unsigned char> held(196, 0);
        held[0] = static_cast<unsigned char>(c.chan);
        held[2] = static_cast<unsigned char>(c.kind);
        held[4] = static_cast<unsigned char>(0x80 | c.flags);
        held[12] = 30;
        held[14] = 20;
        held[24] = 0x60;
        held[25] = 0xFD;
        msch_element read;
        read.unpack(held.data(), 196, d);
        ASSERT_TRUE(read.transparent()) << c.what;
        // Later comparisons use this and not held, since pack may give other bytes its own form;
        // here just the background has to match the controller's record.
        auto const written = record_of(read, d);
        ASSERT_EQ(written[24], 0x60) << c.what;
        ASSERT_EQ(written[25], 0xFD) << c.what;

        s11n::storage node;
        read.save(node);
        msch_element reopened;
        reopened.load(node);
        EXPECT_TRUE(reopened.transparent()) << c.what;
        // The whole record counts, so a background dropped by save would show at bytes 24-25.
        EXPECT_EQ(record_of(reopened, d), written) << c.what;
    }

    // A new element's background is not written: documents of such elements keep their form.
    msch_element fresh = element(K::gauge);
    s11n::storage node;
    fresh.save(node);
    // A background can be stored under back or transparent_back; neither may appear for a new
    // element.
    colorref kept = 0;
    EXPECT_FALSE(node.get(L"transparent_back", kept));
    EXPECT_FALSE(node.get(L"back", kept));
}

TEST(msch_element_equality, what_counts_by_kind)
{
    // equal tells whether the change must go unnoticed. A field counts when the kind uses it: a
    // trend has no channel of its own, a value's width is not in its record, and state 3 matters
    // to a stage but not to a command.
    struct row {
        char const* what;
        msch_element (*base)();
        void (*change)(msch_element&);
        bool equal;
    };
    row const rows[] = {
        {"channel of a trend", [] { return element(K::trend); }, [](msch_element& e) { e.set_chan(9); }, true},
        {"lines of a trend", [] { return element(K::trend); }, [](msch_element& e) { e.tr().chans[2] = 9; }, false},
        {"back of a transparent bar", [] { return element(K::bar); }, [](msch_element& e) { e.set_back(5); }, true},
        {"width of a value", [] { return element(K::value); }, [](msch_element& e) { e.set_width(99); }, true},
        {"width of a bar", [] { return element(K::bar); }, [](msch_element& e) { e.set_width(99); }, false},
        {"status of a pump", [] { return element(K::icon); },
         [](msch_element& e) { e.set_status(msch_status_definition::work); }, true},
        {"fan state colour 2",
         [] {
             msch_element e = element(K::icon);
             e.set_icon(msch_icon_definition::fan);
             return e;
         },
         [](msch_element& e) { e.bitems()[2].color = 7; }, true},
        {"fan state colour 1",
         [] {
             msch_element e = element(K::icon);
             e.set_icon(msch_icon_definition::fan);
             return e;
         },
         [](msch_element& e) { e.bitems()[1].color = 7; }, false},
        {"command state 3", [] { return element(K::command); }, [](msch_element& e) { e.bitems()[3].color = 7; }, true},
        {"stage state 3", [] { return element(K::cyclestage); }, [](msch_element& e) { e.bitems()[3].color = 7; },
         false},
        {"banner text", [] { return element(K::banner); }, [](msch_element& e) { e.bitems()[3].text2 = L"x"; }, false},
        {"preview state", [] { return element(K::value); }, [](msch_element& e) { e.set_state_counter(3); }, true},
        {"sign colour of a transparent valve",
         [] {
             msch_element e = element(K::icon);
             e.set_icon(msch_icon_definition::valve);
             return e;
         },
         [](msch_element& e) { e.set_back(5); }, false},
    };
    for (row const& r : rows) {
        msch_element a = r.base();
        msch_element b = a;
        r.change(b);
        EXPECT_EQ(a == b, r.equal) << r.what;
    }
}

TEST(msch_element_size, firm_sizes)
{
    dev d;
    msch_element v = element(K::value, 0);
    v.set_font(1);
    v.set_digits(3);
    EXPECT_EQ(v.firm_size(d), (msch_element::size{63, 14}));
    msch_element valve = element(K::icon, 60);
    valve.set_icon(msch_icon_definition::valve);
    valve.set_font(1);
    valve.set_dir(msch_dir_definition::right);
    EXPECT_EQ(valve.firm_size(d), (msch_element::size{27, 38}));
    // Turning the valve from right to up takes the height from 38 to 37 and leaves the width.
    valve.set_dir(msch_dir_definition::up);
    EXPECT_EQ(valve.firm_size(d), (msch_element::size{27, 37}));
    msch_element sensor = element(K::icon, 60);
    // Channel 60 is not an input on this device, so the sensor has no size to offer.
    sensor.set_icon(msch_icon_definition::sensor);
    EXPECT_EQ(sensor.firm_size(d), (msch_element::size{0, 0}));
    // The sensor size goes with an input the device has; another input number gets none.
    d.analog_types[3] = 0;
    d.dsc_input.insert(9);
    for (unsigned const input : {3u, 9u}) {
        sensor.set_chan(input);
        EXPECT_EQ(sensor.firm_size(d), (msch_element::size{17, 17})) << input;
    }
    sensor.set_chan(4);
    EXPECT_EQ(sensor.firm_size(d), (msch_element::size{0, 0}));
    msch_element pump = element(K::icon, 118);
    EXPECT_EQ(pump.firm_size(d), (msch_element::size{23, 29})) << "any pictogram of a loop";
    d.calc_list.insert(31);
    // The widths of a list come from the device, so they are set before the size is asked for.
    d.list_widths[31] = {5, 3};
    msch_element list = element(K::value, 31);
    list.set_font(2);
    EXPECT_EQ(list.firm_size(d), (msch_element::size{39, 18}));
}

} // namespace mimic_element_test
