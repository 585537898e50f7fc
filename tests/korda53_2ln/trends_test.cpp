// Trends: the slot record, the memory budget, the lengths offered, documents and the re-init mask.
#include "family53/trends.hpp"

#include "common/s11n/storage.hpp"

#include <gtest/gtest.h>

#include <bitset>
#include <functional>
#include <vector>

namespace trends_test {

namespace {

using namespace ::kit::family53;
using ::kit::scale;
using ::kit::trend_period_definition;

using period = trend_period_definition;
using length = trend_length_definition;

// The bits of a re-init mask, trend 0 first.
std::bitset<96> bits_of(std::array<std::uint8_t, trend_list::MASK_SIZE> const& mask)
{
    // Each byte is read from its lowest bit up: trend 10 is bit 2 of mask[1].
    std::bitset<96> b;
    for (unsigned i = 0; i < 96; ++i)
        b[i] = (mask[i / 8] >> (i % 8)) & 1;
    return b;
}

// Both ends are included, so range(2, 23) marks 22 trends.
std::bitset<96> range(unsigned first, unsigned last)
{
    std::bitset<96> b;
    for (unsigned i = first; i <= last; ++i)
        b[i] = true;
    return b;
}

} // namespace

TEST(trend_record, bytes_and_back)
{
    trend t;
    t.set_enabled(true);
    t.set_store(trend_store_definition::pred);
    t.set_sample(trend_sample_definition::max);
    t.set_period(period::s5);
    t.set_length(length::d10);
    t.set_chan(0x0123);
    t.set_sc(scale(-10.5f, 250.f));
    t.set_pos(L"Давление");
    t.set_eu(14);
    // The 0xAA filling makes any byte that pack leaves unwritten show up in the comparison.
    std::vector<std::uint8_t> r(trend::RECORD_SIZE, 0xAA);
    t.pack(r.data(), trend::RECORD_SIZE);
    // The first byte is 1 | 1 << 1 | 2 << 3 = 0x13: enabled, store, sample. The channel goes low
    // byte first, and the scale ends are little-endian floats, -10.5 being 0xC1280000 and 250
    // being 0x437A0000. The eight letters of the label are padded with a space to nine bytes, and
    // the unit closes the record.
    std::vector<std::uint8_t> const want = {0x13, 0x53, 0x23, 0x01, 0x00, 0x00, 0x28, 0xC1, 0x00, 0x00, 0x7A,
                                            0x43, 0x82, 'a',  0x96, 0x9F, 'e',  0xA1, 0x9C, 'e',  ' ',  14};
    EXPECT_EQ(r, want);
    trend back;
    back.unpack(want.data(), trend::RECORD_SIZE);
    // а and е of the label travel as Latin letters; the word's own Cyrillic letters bring them back.
    EXPECT_TRUE(back == t);
    EXPECT_TRUE(back.pos() == L"Давление");

    // Codes outside their tables read as the first entries.
    std::vector<std::uint8_t> odd(want);
    // Store code 3 and sample code 7 are the largest values their two-bit and three-bit fields can
    // hold.
    odd[0] = 0x01 | 3 << 1 | 7 << 3;
    odd[1] = 0xF9;
    back.unpack(odd.data(), trend::RECORD_SIZE);
    EXPECT_EQ(back.store().value(), trend_store_definition::always);
    EXPECT_EQ(back.sample().value(), trend_sample_definition::val);
    EXPECT_EQ(back.length().value(), length::d1);
    EXPECT_EQ(back.period().value(), period::ms500);
}

TEST(trend_memory, budget_of_periods_and_lengths)
{
    trend t;
    t.set_period(period::ms500);
    t.set_length(length::d1);
    // One day at 500 ms is 172800 samples and costs 600 units; 366 days at 5 minutes is 105408
    // samples and costs 366. Both work out to 288 samples a unit.
    EXPECT_NEAR(t.memory_used(), 600 / 110034.0 * 100, 1e-9);
    t.set_period(period::m5);
    t.set_length(length::y1);
    EXPECT_NEAR(t.memory_used(), 366 / 110034.0 * 100, 1e-9) << "a year counts 366 days";

    trend_list list;
    for (unsigned i = 0; i < 24; ++i) {
        list[i].set_period(period::ms500);
        list[i].set_length(length::d10);
    }
    // The total is about 131 per cent: it is a plain sum, not clipped at 100.
    EXPECT_NEAR(list.total_memory_used(), 24 * 6000 / 110034.0 * 100, 1e-9);
    // Slot 30 can be set although the count is 24, but it adds nothing to the total.
    list[30].set_length(length::y1);
    EXPECT_NEAR(list.total_memory_used(), 24 * 6000 / 110034.0 * 100, 1e-9) << "slots beyond the count";
}

// The offer depends on period and count, yet it does not keep the list within the budget: the
// first row allows d10 to 24 trends at ms500, the very load that passes 100 per cent in the test
// above.
TEST(trend_memory, lengths_offered_by_period_and_count)
{
    struct {
        period::value_type p;
        trend_count_definition::value_type count;
        length::value_type last;
    } const cases[] = {
        {period::ms500, trend_count_definition::c24, length::d10},
        {period::s2, trend_count_definition::c72, length::d10},
        {period::ms500, trend_count_definition::c48, length::d5},
        {period::s30, trend_count_definition::c72, length::m6},
        {period::m1, trend_count_definition::c24, length::y1},
        {period::s5, trend_count_definition::c48, length::m2},
    };
    for (auto const& c : cases) {
        auto const r = length::available(c.p, c.count);
        EXPECT_EQ(r.first->value, length::d1);
        EXPECT_EQ((r.second - 1)->value, c.last) << int(c.p) << " " << int(c.count);
    }
}

TEST(trend_list, documents_and_count)
{
    trend_list list;
    EXPECT_EQ(list.size(), 24u);
    EXPECT_EQ(list[5].pos(), L"Тренд 6");
    list.set_count(trend_count_definition::c48);
    list[40].set_enabled(true);
    list[40].set_chan(17);
    s11n::storage node;
    list.save(node);
    trend_list back;
    // back starts with 24 trends, so load has to bring in the count of 48 along with the trends.
    back.load(node);
    EXPECT_TRUE(back == list);
    EXPECT_EQ(back.size(), 48u);

    // Without "count" the count follows the number of trends in the document.
    struct {
        // This is not rounding up to the nearest count: 30 children give 72, although 48 would
        // hold them.
        unsigned children, count;
    } const cases[] = {{24, 24}, {48, 48}, {30, 72}, {72, 72}};
    for (auto const& c : cases) {
        s11n::storage doc;
        // Each channel repeats the index, so the last trend's channel shows that the trends were
        // read in order and none was dropped.
        for (unsigned i = 0; i < c.children; ++i)
            doc.put_child(L"trend").put(L"chan", i);
        trend_list l;
        l.load(doc);
        EXPECT_EQ(l.size(), c.count) << c.children;
        EXPECT_EQ(l[c.children - 1].chan(), c.children - 1);
    }
}

// A new count marks the trends within it, 0 to 47. A new length marks its own trend and those
// after it up to the last counted one, 23. A new channel or scale, or enabling, marks that trend
// alone, and a new label marks none. The period row changes trend 23, which has no counted trend
// after it.
TEST(trend_list, reinit_mask)
{
    trend_list const before;
    struct {
        char const* what;
        std::function<void(trend_list&)> change;
        std::bitset<96> marked;
    } const cases[] = {
        {"unchanged", [](trend_list&) {}, {}},
        {"count 24 to 48", [](trend_list& l) { l.set_count(trend_count_definition::c48); }, range(0, 47)},
        {"length of trend 2", [](trend_list& l) { l[2].set_length(length::d2); }, range(2, 23)},
        {"channel of trend 5", [](trend_list& l) { l[5].set_chan(9); }, range(5, 5)},
        {"scale of trend 7 and label of 8",
         [](trend_list& l) {
             l[7].set_sc(scale(0, 50));
             l[8].set_pos(L"Новый");
         },
         range(7, 7)},
        {"period of trend 23 and enabling of 0",
         [](trend_list& l) {
             l[23].set_period(period::s1);
             l[0].set_enabled(true);
         },
         range(0, 0) | range(23, 23)},
    };
    for (auto const& c : cases) {
        // Every case starts from its own copy of before, so the changes do not add up from row to
        // row.
        trend_list now(before);
        c.change(now);
        EXPECT_EQ(bits_of(now.reinit_mask(before)), c.marked) << c.what;
    }
}

} // namespace trends_test
