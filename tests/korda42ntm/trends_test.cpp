// КОРДА-42 trends: records, the count bits shared with the general block, memory, storage,
// validation and the re-initialisation mask of a write.
#include "helpers.hpp"
#include "kit/trends42.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace k42_test {
namespace trends_test {

using ::kit::scale;

// A new list has four trends in its count, yet all sixteen records exist and carry names: t[15] is
// valid although size() is 4. The expected memory makes each new trend one part in 7583, four of
// them about 0.053 percent.
TEST(trends42, a_new_list)
{
    trend_list const t(ntm);
    EXPECT_EQ(t.count().value(), 4u);
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].pos(), L"Тренд 1");
    EXPECT_EQ(t[15].pos(), L"Тренд 16");
    EXPECT_NEAR(t.total_memory_used(), 4.0 / 7583 * 100, 1e-9);

    // available() returns a half-open range for a period and a count: the difference is how many
    // lengths are offered and second - 1 is the longest, here 4d.
    auto const offered = trend_length_definition::available(0, 16);
    EXPECT_EQ(offered.second - offered.first, 4);
    EXPECT_EQ(std::wstring((offered.second - 1)->record.tag), L"4d");
    EXPECT_EQ(trend_length_definition::available(6, 4).second - trend_length_definition::available(6, 4).first, 10);
}

TEST(trends42, records)
{
    korda42ntm d;
    trend& t = d.trends()[1];
    t.set_enabled(true);
    t.set_chan(50);
    t.set_period(trend_period(3u));
    t.set_length(trend_length(7u));
    t.set_sc(scale(-10.f, 90.f));
    t.set_pos(L"T2");
    t.set_eu(4);
    // Trend 2 gets display limits but no order to write them, while trend 3 below gets both. The
    // lengths of the two writes and the comparisons further down rest on this difference.
    t.set_disp_sc(scale(10.5f, 80.f));
    d.trends()[2].set_enabled(true);
    d.trends()[2].set_use_on_write(true);
    d.trends()[2].set_disp_sc(scale(5.f, 95.f));
    // A copy: the count of 16 is set in l alone, and d keeps its own.
    trend_list l = d.trends();
    l.set_count(trend_count(16u));

    memory_controller c;
    // Bits 2-3 are clear and the others set. A count of 16 is position 3, and 0xF3 | 3 << 2 is
    // 0xFF, so the write must add its two bits and keep the neighbours that belong to the general
    // block.
    c.mem[724] = 0xF3;
    l.write(c);
    EXPECT_EQ(c.mem[724], 0xFF);
    EXPECT_EQ(c.log[1], "write 724 1");
    // Records lie 27 bytes apart from 2301, so trend 2 is at 2328 and trend 3 at 2355. Without
    // display limits a record is written as 21 bytes, with them as 23.
    EXPECT_EQ(c.log[3], "write 2328 21");
    EXPECT_EQ(c.log[4], "write 2355 23");
    EXPECT_EQ(c.log.size(), 2u + 16u);
    bytes const r(c.mem.begin() + 2328, c.mem.begin() + 2328 + 23);
    // The second byte holds the length in its upper half and the period in its lower: 7 and 3 give
    // 0x73. Channel 50 is stored under the code 31 and must read back as 50.
    EXPECT_EQ(bytes(r.begin(), r.begin() + 3), (bytes{0x01, 0x73, 31}));
    // The scale is two little-endian floats, -10 and then 90.
    EXPECT_EQ(bytes(r.begin() + 3, r.begin() + 11), (bytes{0x00, 0x00, 0x20, 0xC1, 0x00, 0x00, 0xB4, 0x42}));
    EXPECT_EQ(r[20], 4);
    EXPECT_EQ(r[21], 0);
    EXPECT_EQ(c.mem[2355 + 21], 5);
    EXPECT_EQ(c.mem[2355 + 22], 95);

    trend_list back(ntm);
    back.read(c);
    EXPECT_EQ(back.count().value(), 16u);
    EXPECT_EQ(back[1].chan(), 50u);
    // is_held_equal leaves out display limits that are not written, while operator== compares them
    // in full. verify passes below although the controller never received the limits of trend 2.
    EXPECT_TRUE(l[1].is_held_equal(back[1])) << "display limits not written are not compared";
    EXPECT_FALSE(back[1] == l[1]) << "the document's display limits differ from the controller's";
    EXPECT_NO_THROW(l.verify(c));
    // The controller holding 12 trends (position 2 in bits 2-3), the records alike.
    c.mem[724] = 0xF3 | 2 << 2;
    EXPECT_EQ(error_of([&] { l.verify(c); }), "Тренды: ошибка верификации. Количество трендов не совпадает");
    c.mem[724] = 0xFF;
    trend_list other = l;
    other[1].set_eu(5);
    EXPECT_EQ(error_of([&] { other.verify(c); }), "Тренды: ошибка верификации. Тренд 2 не совпадает");
    // Written display limits are verified.
    c.mem[2355 + 21] = 6;
    EXPECT_EQ(error_of([&] { l.verify(c); }), "Тренды: ошибка верификации. Тренд 3 не совпадает");
}

// A name the controller holds as the document's own (its Cyrillic letters of Latin shape are sent
// as the Latin ones) reads back as the document's own: a new list's names come back as they were.
TEST(trends42, a_read_keeps_a_name_the_controller_holds_alike)
{
    trend_list l(ntm);
    l[2].set_pos(L"Насос");
    memory_controller c;
    l.write(c);
    // The name takes bytes 11 to 19 of the record: the seven characters of the first default name
    // and two spaces of padding.
    EXPECT_EQ(bytes(c.mem.begin() + 2301 + 11, c.mem.begin() + 2301 + 20),
              (bytes{'T', 'p', 'e', 0xA1, 0x98, ' ', '1', ' ', ' '}));
    trend_list back(ntm);
    back.read(c);
    EXPECT_EQ(back[0].pos(), L"Тренд 1");
    EXPECT_EQ(back[3].pos(), L"Тренд 4");
    EXPECT_EQ(back[2].pos(), ::unit::korstr(L"Насос")) << "another name reads as the controller holds it";
}

// The display limits and their writing are edits, the limits in the whole percent the record keeps.
TEST(trends42, display_limits_and_their_writing_are_compared)
{
    struct {
        const char* what;
        bool use_on_write;
        scale disp;
        bool equal;
    } const cases[] = {
        {"same", false, scale(0.f, 100.f), true},
        {"low limit", false, scale(20.f, 100.f), false},
        {"high limit", false, scale(0.f, 90.f), false},
        {"written", true, scale(0.f, 100.f), false},
        {"within the whole percent", false, scale(0.4f, 100.9f), true},
    };
    for (auto const& c : cases) {
        // Both trends start alike, so only the limits and the write flag can tell them apart.
        // Limits are cut to whole percent, not rounded: 100.9 equals 100, where rounding would
        // give 101.
        trend a, b;
        a.set_disp_sc(scale(0.f, 100.f));
        b.set_disp_sc(c.disp);
        b.set_use_on_write(c.use_on_write);
        EXPECT_EQ(a == b, c.equal) << c.what;
    }
}

TEST(trends42, documents_and_validation)
{
    korda42ntm d;
    trend_list l(ntm);
    l.set_count(trend_count(8u));
    l[3].set_period(trend_period(0u));
    l[5].set_pos(L"Котёл");
    d.trends() = l;
    std::string const text = document(d);
    korda42ntm back;
    load_document(back, text);
    // The objects and then the texts are compared, so a value that one comparison passes over can
    // still show in the other.
    EXPECT_EQ(back.trends(), d.trends());
    EXPECT_EQ(document(back), text);

    std::string five = "<ordik><trends>";
    for (int i = 0; i < 5; ++i)
        five += "<trend><chan>3</chan></trend>";
    five += "</trends></ordik>";
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in(five);
    s11n::xml::read(in, root);
    trend_list loaded(ntm);
    loaded.load(*root.begin());
    // No count is given in the document. Five trends are taken for 16, not for the next larger
    // count of 8.
    EXPECT_EQ(loaded.count().value(), 16u);
    EXPECT_EQ(loaded[4].chan(), 3u);

    korda42ntm v;
    // Channel 2 is this input. Enabled, it lets trend 1 pass without a record below.
    v.inps()[0][2].set_enabled(true);
    trend_list& t = v.trends();
    t.set_count(trend_count(16u));
    for (unsigned i = 0; i < 16; ++i) {
        t[i].set_period(trend_period(0u));
        // Sixteen trends of this period fill 101.3 percent with four days each; five days make it
        // 101.3 * 5 / 4, about 126.6.
        t[i].set_length(trend_length(4u));
    }
    t[0].set_enabled(true);
    t[0].set_chan(2);
    t[1].set_enabled(true);
    t[1].set_chan(0);
    t[2].set_enabled(true);
    t[2].set_chan(12);
    t[3].set_enabled(true);
    t[3].set_chan(51);
    t[3].set_disp_sc(scale(-1.f, 101.f));
    // The second number is the field the record leads to. Trends 2 and 3 give the two equal lines,
    // and trend 4 gives the last three: its disabled loop, then -1 and 101 as limits outside 0 to
    // 100.
    EXPECT_EQ(records(v), (std::vector<std::string>{
                              "1 0 Память трендов превышена: 126.6%",
                              "1 1 Канал тренда должен быть аналоговым входом, расчетным или регулятором",
                              "1 1 Канал тренда должен быть аналоговым входом, расчетным или регулятором",
                              "0 1 Регулятор 3 отключен",
                              "1 4 Пределы индикации должны быть в диапазоне [0 .. 100]",
                              "1 5 Пределы индикации должны быть в диапазоне [0 .. 100]",
                          }));
}

TEST(trends42, a_write_reinitialises_the_trends_it_changed)
{
    // Bit n of the mask stands for trend n + 1. A new period marks its trend and those after it
    // (0xFC, trends 3 to 8), a new channel its own trend only (0x04), and lowering the count to 4
    // marks the four that remain (0x0F).
    struct {
        char const* what;
        std::function<void(trend_list&)> change;
        bytes mask;
    } const cases[] = {
        {"nothing", [](trend_list&) {}, {}},
        {"period of trend 3", [](trend_list& l) { l[2].set_period(trend_period(2u)); }, {0xFC, 0, 0, 0}},
        {"channel of trend 3", [](trend_list& l) { l[2].set_chan(7); }, {0x04, 0, 0, 0}},
        {"count 8 to 6 trends", [](trend_list& l) { l.set_count(trend_count(4u)); }, {0x0F, 0, 0, 0}},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        d.trends().set_count(trend_count(8u));
        memory_controller ctl;
        d.write(ctl);
        // The first write only gives the controller a configuration to differ from; its masks are
        // dropped so that those of the second write stand alone.
        ctl.trend_masks.clear();
        korda42ntm changed = d;
        c.change(changed.trends());
        changed.write(ctl);
        if (c.mask.empty()) {
            EXPECT_TRUE(ctl.trend_masks.empty()) << c.what;
        } else {
            ASSERT_EQ(ctl.trend_masks.size(), 1u) << c.what;
            EXPECT_EQ(ctl.trend_masks[0], c.mask) << c.what;
        }
    }
}

// The display limits a load writes lie in bytes 21 and 22 of the records from 2301; whether a
// load writes them, the controller has no place for.
TEST(trends42, display_limits_and_their_writing_come_back_or_are_named)
{
    test_doubles::expect_display_limits_come_back_or_are_named<korda42ntm>(2301);
}

} // namespace trends_test
} // namespace k42_test
