/*
 * Drives the interface groups page through a hosted view, as a user would, and checks what the
 * page shows and what lands in the controller model. Items are keyed as kind times 1000 plus a
 * one-based group number, with 2 for trends, 3 for bar graphs and 4 for signalling; the bare
 * thousand is the header of a list. Edits of a group wait in the fields until another item is
 * selected, while count changes and pastes reach the model at once. Two tests also write the
 * groups into controller memory and compare raw record blocks.
 */
#include "family53/iface_groups.hpp"
#include "family53/pages/ifaces_editor.hpp"
#include "family53/regulators.hpp"
#include "family53/trends.hpp"
#include "page_host.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace iface_page_test {

namespace {

using record = unit::validator::record;
using period = ::korda53_2ln::trend_period_definition;
using orient = bar_orientation_definition;

// The controller is taken by value, so several pages can be built from one prepared configuration
// without seeing each other's edits. The page works on dev itself, which is why results are read
// from p.dev and not from the configuration passed in.
struct iface_page {
    explicit iface_page(korda53_2ln d = rich_config()) : dev(std::move(d))
    {
        host = page_host::make<ifaces_editor>(dev, "iface");
    }
    ifaces_editor& page() const { return host->as<ifaces_editor>(); }
    hl::element named(const std::string& name) const { return host->named(name); }
    hl::element header(int kind) const { return host->option(kind * 1000); }
    hl::element count(int kind) const { return header(kind).find_first("input[name='group_count']"); }
    void set_count(int kind, int n) const { host->view().user_value(count(kind), hl::value(n)); }
    // Row 0 is not an element row, so rows and columns of elements are addressed from 1. A row the
    // table lacks makes at() in cell() throw instead of reading past the end.
    std::vector<hl::element> rows() const { return named("data").find_all("tr"); }
    hl::element cell(unsigned row, unsigned column) const { return rows().at(row).child(column); }
    // The user picks a value in an element cell.
    void pick(unsigned row, unsigned column, int value) const { host->view().user_value(cell(row, column), value); }
    // The group items its header shows.
    std::vector<int> shown_groups(int kind) const
    {
        std::vector<int> out;
        for (int i = 0; i < 16; ++i)
            if (hl::element o = host->option(iface_item_value(kind, i)); o && page_host::shown(o))
                out.push_back(i + 1);
        return out;
    }
    // Availability of the element cells row by row: 1 available, 0 disabled, "|" between rows.
    std::string available() const
    {
        std::string out;
        const auto r = rows();
        for (std::size_t i = 1; i < r.size(); ++i) {
            if (i > 1)
                out += '|';
            for (unsigned c = 1; c < r[i].children_count(); ++c) {
                const hl::element e = r[i].child(c);
                // A cell without a class adds no character, so only element cells are counted. A
                // cell in a disabled row reads 0 even when the cell itself is enabled.
                if (!e.get_attribute("class").empty())
                    out += page_host::disabled(e) || page_host::disabled(r[i]) ? '0' : '1';
            }
        }
        return out;
    }
    bool flag(const std::string& name) const
    {
        return ::korda53_2ln::control_value(named(name)).to_string() == L"true";
    }

    // Order matters: the host is built on dev, and members are destroyed in reverse order, so the
    // page goes before the model it edits.
    korda53_2ln dev;
    std::unique_ptr<page_host> host;
};

TEST(iface_page, three_headers_show_their_counts_and_as_many_groups)
{
    iface_page p;
    const struct {
        int kind;
        const wchar_t* caption;
        int count;
        const char* most;
    } headers[] = {
        {2, L"Группы трендов", 2, "16"}, {3, L"Группы барграфов", 1, "16"}, {4, L"Группы сигнализации", 8, "8"}};
    for (const auto& h : headers) {
        SCOPED_TRACE(h.kind);
        // rfind limited to position 0 is a prefix test, since the header's text may go on after
        // the caption.
        EXPECT_EQ(p.header(h.kind).text().rfind(h.caption, 0), 0u);
        EXPECT_EQ(int_value(p.count(h.kind), -1), h.count);
        EXPECT_EQ(p.count(h.kind).get_attribute("maxvalue"), std::wstring(h.most, h.most + std::strlen(h.most)));
        std::vector<int> want;
        for (int i = 1; i <= h.count; ++i)
            want.push_back(i);
        EXPECT_EQ(p.shown_groups(h.kind), want);
    }
    EXPECT_EQ(p.host->option(2016).text(), L"Группа трендов 16");
    EXPECT_EQ(p.host->option(3001).text(), L"Группа барграфов 1");
    EXPECT_EQ(p.host->option(4008).text(), L"Гр. сигнализации 8");
    // A header shows no group.
    p.host->select(3000);
    EXPECT_FALSE(page_host::shown(p.host->field(".editor")));
}

TEST(iface_page, the_mode_of_a_group_decides_which_elements_are_available)
{
    // Bar elements hold channel numbers in which 502 is the first regulator, so 504 is regs()[2],
    // made a cascade here. A cascade takes the next row too, so row 4 of the second bar group is
    // unavailable whatever the orientation.
    korda53_2ln d = rich_config();
    d.regs()[2].set_casc(true);
    d.regs()[2].set_enabled(true);
    d.ifaces().bar_screens.resize(2);
    d.ifaces().bar_screens[1].set_orientation(orient::vert8);
    d.ifaces().bar_screens[1][2] = 504; // the cascade's outer loop in row 3
    // Ten rows of five give 50 elements; the large mode leaves six rows of three, 18 elements, and
    // greys the others.
    const std::string all_analog = "11111|11111|11111|11111|11111|11111|11111|11111|11111|11111";
    const std::string large_analog = "11100|11100|11100|11100|11100|11100|00000|00000|00000|00000";
    // Trend groups use 8 rows, or 12 in the full mode; bar groups use 6, 8 or 12 by orientation.
    // The rows past that number stay in the table and are greyed, so the expected strings keep
    // their length.
    const struct {
        int item;
        const char* mode; // the mode field the user sets, none when empty
        int value;
        std::string want;
    } cases[] = {
        {2001, "", 0, "1|1|1|1|1|1|1|1|0|0|0|0"},
        {2001, "trend_mode", 1, "1|1|1|1|1|1|1|1|1|1|1|1"},
        {2002, "trend_mode", 0, "1|1|1|1|1|1|1|1|0|0|0|0"},
        {3001, "", 0, "1|1|1|1|1|1|1|1|1|1|1|1"},
        {3001, "bar_orient", orient::vert6, "1|1|1|1|1|1|0|0|0|0|0|0"},
        {3001, "bar_orient", orient::vert8, "1|1|1|1|1|1|1|1|0|0|0|0"},
        {3002, "", 0, "1|1|1|0|1|1|1|1|0|0|0|0"},
        {3002, "bar_orient", orient::horz12, "1|1|1|0|1|1|1|1|1|1|1|1"},
        {4001, "", 0, all_analog},
        {4001, "analog_mode", 1, large_analog},
        {4008, "", 0, large_analog},
        {4008, "analog_mode", 0, all_analog},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + c.mode + " " + std::to_string(c.value));
        // Each case starts from a fresh copy of the configuration, so a mode set in one cannot
        // carry over to the next.
        iface_page p(d);
        p.host->select(c.item);
        if (*c.mode) {
            if (std::string(c.mode) == "bar_orient")
                p.host->choose(c.mode, c.value);
            else
                p.host->view().user_value(p.named(c.mode), hl::value(c.value != 0));
        }
        EXPECT_EQ(p.available(), c.want);
    }
}

TEST(iface_page, a_cascade_regulator_picked_into_a_row_takes_the_next_one)
{
    korda53_2ln d = rich_config();
    d.regs()[0].set_enabled(true);
    d.regs()[0].set_casc(true);
    iface_page p(d);
    p.host->select(3001);
    p.host->choose("bar_orient", orient::vert8);
    // The menu offers the enabled regulators except on a horizontal group.
    const auto offered = options_of(p.host->field("#iface_elem_sel"));
    EXPECT_NE(std::find(offered.begin(), offered.end(), L"502=" + d.regs()[0].name()), offered.end());
    // Regulator 502 in row 3 claims row 4 at once, with no change of item; picking 0 empties row 3
    // and frees row 4 again.
    p.pick(3, 1, 502);
    EXPECT_EQ(p.available(), "1|1|1|0|1|1|1|1|0|0|0|0");
    p.pick(3, 1, 0);
    EXPECT_EQ(p.available(), "1|1|1|1|1|1|1|1|0|0|0|0");
    p.host->choose("bar_orient", orient::horz12);
    for (const std::wstring& o : options_of(p.host->field("#iface_elem_sel")))
        EXPECT_NE(o.rfind(L"502=", 0), 0u) << o;
}

TEST(iface_page, edits_of_each_kind_reach_the_model_when_another_item_is_chosen)
{
    iface_page p;
    p.host->select(2001);
    p.host->type("pos", L"Котёл 1");
    p.host->view().user_value(p.named("trend_mode"), hl::value(true));
    // Value 1 is the first trend, trends()[0], and row 10 is index 9 of the group. The row lies
    // past the eight of the short mode, so the full mode has to be set first to bring it into use.
    p.pick(10, 2, 1);
    EXPECT_EQ(p.cell(10, 2).text(), L"№01 - " + p.dev.trends()[0].pos());
    p.host->select(3001);
    const trend_group& t = p.dev.ifaces().trend_screens[0];
    EXPECT_EQ(t.pos(), unit::korstr(L"Котёл 1"));
    EXPECT_TRUE(t.is_full());
    EXPECT_EQ(t[9], 1u);
    EXPECT_EQ(t.num(), 0u);

    p.host->choose("bar_orient", orient::vert8);
    p.pick(2, 1, 1);
    p.host->select(4001);
    const bar_group& b = p.dev.ifaces().bar_screens[0];
    EXPECT_EQ(b.orientation().value(), orient::vert8);
    EXPECT_EQ(b[1], 1u);
    // vert8 puts row 12 out of use, yet the page writes back the channel it holds instead of
    // clearing it.
    EXPECT_EQ(b[11], 509u);

    // Row 2 of column 3 is element 22 of the group.
    p.pick(2, 3, 476);
    EXPECT_EQ(p.cell(2, 3).text(), p.dev.timers()[0].name());
    p.host->select(4002);
    EXPECT_EQ(p.dev.ifaces().analog_screens[0][21], 476u);
    EXPECT_FALSE(p.page().is_modified());
    // A value the menu lacks keeps its number and shows the channel's name.
    p.host->select(4008);
    EXPECT_EQ(p.cell(10, 5).get_attribute("value"), L"213");
    EXPECT_EQ(p.cell(1, 1).get_attribute("value"), L"510");
}

TEST(iface_page, a_lower_count_moves_to_the_header_and_reaches_the_model_at_once)
{
    korda53_2ln d = rich_config();
    d.ifaces().trend_screens.resize(5);
    iface_page p(d);
    // The name typed in group 2 is stored by the move to group 5. Lowering the count to 3 then
    // takes away the shown group, so the page falls back to header 2000, while group 2 is within
    // the new count and keeps its name.
    p.host->select(2002);
    p.host->type("pos", L"Вторая");
    p.host->select(2005);
    p.set_count(2, 3);
    EXPECT_EQ(p.page().current_key(), hl::value(2000));
    EXPECT_EQ(p.shown_groups(2), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.dev.ifaces().trend_screens.size(), 3u);
    EXPECT_EQ(p.dev.ifaces().trend_screens[1].pos(), unit::korstr(L"Вторая"));
    EXPECT_FALSE(page_host::shown(p.host->field(".editor")));

    // The shown group written back before the list moves.
    p.host->select(2001);
    p.host->type("pos", L"Первая");
    p.set_count(2, 1);
    EXPECT_EQ(p.dev.ifaces().trend_screens[0].pos(), unit::korstr(L"Первая"));

    // A typed count is clamped to the capacity of its list: 20 trend groups become 16 and 9
    // signalling groups become 8. Zero is accepted and empties the list.
    const struct {
        int kind, typed;
        unsigned want;
    } counts[] = {{2, 20, 16}, {3, 5, 5}, {4, 9, 8}, {4, 0, 0}};
    for (const auto& c : counts) {
        p.set_count(c.kind, c.typed);
        const iface_groups& g = p.dev.ifaces();
        const unsigned have[] = {g.trend_screens.size(), g.bar_screens.size(), g.analog_screens.size()};
        EXPECT_EQ(have[c.kind - 2], c.want) << c.kind << " " << c.typed;
    }
}

// A group past the count that a read or a page leaves in memory is written as a new one: the saved
// document keeps none there, so the document and the one saved and reopened write the same blocks.
TEST(iface_page, a_group_past_the_count_held_in_memory_writes_as_a_new_one)
{
    // A block is size times records bytes from its offset: the trend one covers 34 * 16 = 544
    // bytes from 89448, so the records past the count are compared too.
    const struct {
        unsigned at, size, records;
    } blocks[] = {{89448, 34, 16}, {90264, 44, 16}, {91320, 120, 8}};
    korda53_2ln d = rich_config();
    d.ifaces() = iface_groups();
    iface_groups& g = d.ifaces();
    // The lists keep storage past their size: after resize(1) index 3 can still be reached and
    // filled, though that group is not in use.
    g.trend_screens.resize(1);
    g.trend_screens[3].set_pos(L"1234567890");
    g.bar_screens.resize(1);
    g.bar_screens[2].set_pos(L"1234567890");
    g.analog_screens.resize(1);
    g.analog_screens[1].set_pos(L"1234567890");
    const auto written = [](korda53_2ln& dev) {
        memory_controller ctrl;
        ctrl.set_dev(&dev);
        dev.ifaces().write(ctrl);
        return ctrl.mem;
    };
    korda53_2ln reopened;
    load_document(reopened, document(d));
    const bytes mine = written(d), again = written(reopened);
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.at);
        EXPECT_EQ(bytes(mine.begin() + b.at, mine.begin() + b.at + b.size * b.records),
                  bytes(again.begin() + b.at, again.begin() + b.at + b.size * b.records));
    }
}

TEST(iface_page, a_lowered_count_writes_the_groups_past_it_as_the_saved_document_and_a_raised_one_gives_them_back)
{
    // The blocks of 16 trend (34 bytes each), 16 bar-graph (44) and 8 signalling (120) group
    // records, every record written whether in use or not.
    const struct {
        int kind;
        unsigned at, size, records;
    } lists[] = {{2, 89448, 34, 16}, {3, 90264, 44, 16}, {4, 91320, 120, 8}};
    korda53_2ln d = rich_config();
    d.ifaces() = iface_groups();
    iface_groups& g = d.ifaces();
    g.trend_screens.resize(2);
    g.trend_screens[1].set_pos(L"Котел");
    g.trend_screens[1][0] = 1;
    g.bar_screens.resize(2);
    g.bar_screens[1].set_pos(L"Котел");
    g.bar_screens[1][0] = 1;
    g.analog_screens.resize(2);
    g.analog_screens[1].set_pos(L"Котел");
    g.analog_screens[1][0] = 1;
    iface_page p(d);
    const auto written = [](korda53_2ln& dev) {
        memory_controller ctrl;
        ctrl.set_dev(&dev);
        dev.ifaces().write(ctrl);
        return ctrl.mem;
    };
    const auto block = [](const bytes& mem, unsigned at, unsigned size) {
        return bytes(mem.begin() + at, mem.begin() + at + size);
    };
    const bytes held = written(p.dev);
    for (const auto& l : lists)
        p.set_count(l.kind, 1);
    const bytes lowered = written(p.dev);
    korda53_2ln reopened;
    load_document(reopened, document(p.dev));
    const bytes again = written(reopened);
    for (const auto& l : lists) {
        SCOPED_TRACE(l.kind);
        // The second trend record starts at 89448 + 34 = 89482. It has to differ from its earlier
        // bytes, or lowering the count would have left the dropped group in the controller, and
        // comparing with the reopened document alone would not say so as plainly.
        EXPECT_NE(block(lowered, l.at + l.size, l.size), block(held, l.at + l.size, l.size));
        EXPECT_EQ(block(lowered, l.at, l.size * l.records), block(again, l.at, l.size * l.records));
    }

    // Raised again, the count gives back the groups it took.
    for (const auto& l : lists)
        p.set_count(l.kind, 2);
    const bytes raised = written(p.dev);
    for (const auto& l : lists) {
        SCOPED_TRACE(l.kind);
        EXPECT_EQ(block(raised, l.at, l.size * l.records), block(held, l.at, l.size * l.records));
    }
}

// A group is shown with the period it holds, and left with it; the user's changes raise it to the
// slowest trend of the rows in use.
TEST(iface_page, the_display_period_follows_the_slowest_trend_of_the_rows_in_use)
{
    korda53_2ln d = rich_config();
    d.trends()[0].set_period(period::s10);
    d.trends()[1].set_period(period::m5);
    // Row 1 holds the 10 second trend and row 10 the 5 minute one, while the group itself starts
    // at 1 second, shorter than both.
    trend_group& g = d.ifaces().trend_screens[0];
    g.set_period(period::s1);
    g[0] = 1;
    g[9] = 2; // beyond the eight rows in use
    iface_page p(d);
    p.host->select(2001);
    EXPECT_EQ(int_value(p.named("period"), -1), int(period::s1));
    EXPECT_EQ(p.host->field("#trends_p").text(), L"1 с");
    p.host->select(2000);
    EXPECT_EQ(p.dev.ifaces().trend_screens[0].period().value(), period::s1);
    p.host->select(2001);
    // The user slides it shorter than its trends: it returns.
    p.host->view().user_value(p.named("period"), hl::value(int(period::s2)));
    EXPECT_EQ(int_value(p.named("period"), -1), int(period::s10));
    // The full mode brings row 10 into use, so the period rises from s10 to m5 without the slider
    // being touched.
    p.host->view().user_value(p.named("trend_mode"), hl::value(true));
    EXPECT_EQ(int_value(p.named("period"), -1), int(period::m5));
    EXPECT_EQ(p.host->field("#trends_p").text(), L"5 мин");
}

TEST(iface_page, shift_and_scale_stay_within_a_hundred)
{
    iface_page p;
    p.host->select(2001);
    // The slider moved last gives way and the other stays put: with a scale of 50, a shift of 80
    // stops at 100 - 50 = 50. The cases share one page, so their order counts, each starting from
    // the values left by the one before.
    const struct {
        const char* slider;
        int value, off, sc;
    } cases[] = {{"sc", 50, 0, 50}, {"off", 80, 50, 50}, {"sc", 100, 50, 50}, {"off", 10, 10, 50}, {"sc", 90, 10, 90}};
    for (const auto& c : cases) {
        p.host->view().user_value(p.named(c.slider), hl::value(c.value));
        EXPECT_EQ(int_value(p.named("off"), -1), c.off) << c.slider << c.value;
        EXPECT_EQ(int_value(p.named("sc"), -1), c.sc) << c.slider << c.value;
    }
}

TEST(iface_page, validation_records_lead_to_their_group_and_element)
{
    korda53_2ln d = rich_config();
    d.ifaces().bar_screens[0].set_pos(L"");
    iface_page p(d);
    // Records name their group by address, so the sources must come from the page's own model and
    // not from d.
    const iface_groups& g = p.dev.ifaces();
    // Cause 0 means the name, and other causes are one-based element numbers. In a signalling
    // group, filled down its columns by tens, cause 12 gives column (12 - 1) / 10 + 1 = 2 and row
    // (12 - 1) % 10 + 1 = 2.
    const struct {
        const unit* source;
        int cause;
        int item;
        unsigned row, column; // 0: the name field
    } cases[] = {
        {&g.trend_screens[1], 12, 2002, 12, 2}, {&g.bar_screens[0], 0, 3001, 0, 0},
        {&g.bar_screens[0], 5, 3001, 5, 1},     {&g.analog_screens[7], 50, 4008, 10, 5},
        {&g.analog_screens[2], 12, 4003, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item * 100 + c.cause);
        ASSERT_TRUE(p.page().navigate(record(record::warning, L"", c.source, c.cause)));
        EXPECT_EQ(p.page().current_key(), hl::value(c.item));
        const hl::element focused = c.row == 0 ? p.named("pos") : p.cell(c.row, c.column);
        EXPECT_TRUE(focused.get_state(hl::STATE_FOCUS));
    }
    // Every record the model gives about a group leads somewhere.
    unit::validator v(p.dev);
    p.dev.ifaces().validate(v);
    // With no records the loop below would pass without having checked anything.
    ASSERT_FALSE(v.empty());
    for (const record& r : v)
        EXPECT_TRUE(p.page().navigate(r)) << r.descr();
    EXPECT_FALSE(p.page().navigate(record(record::warning, L"", &p.dev.trends()[0], 1)));
}

TEST(iface_page, copy_and_paste_by_group_and_by_list)
{
    iface_page p;
    // The page opens on its first group, which can be copied.
    EXPECT_EQ(p.page().current_key(), hl::value(2001));
    EXPECT_TRUE(p.page().can_copy());
    p.host->select(2002);
    ASSERT_TRUE(p.page().can_copy());
    const std::unique_ptr<unit> group = p.page().copy();
    ASSERT_NE(dynamic_cast<trend_group*>(group.get()), nullptr);
    p.host->select(2001);
    // Kind and level must both match: a trend group takes neither a bar-graph group nor a whole
    // list of trend groups.
    EXPECT_TRUE(p.page().can_paste(*group));
    EXPECT_FALSE(p.page().can_paste(p.dev.ifaces().bar_screens[0]));
    EXPECT_FALSE(p.page().can_paste(p.dev.ifaces().trend_screens));
    p.page().paste(*group);
    // Pasted into the model at once, in its own place.
    const trend_group& first = p.dev.ifaces().trend_screens[0];
    EXPECT_TRUE(first == p.dev.ifaces().trend_screens[1]);
    EXPECT_EQ(first.num(), 0u);
    EXPECT_EQ(p.cell(12, 2).get_attribute("value"), L"48");

    // On a header, copy gives the whole list instead of one group.
    p.host->select(3000);
    const std::unique_ptr<unit> list = p.page().copy();
    ASSERT_NE(dynamic_cast<bar_ifaces*>(list.get()), nullptr);
    p.host->select(4000);
    EXPECT_FALSE(p.page().can_paste(*list));
    analog_ifaces fewer = p.dev.ifaces().analog_screens;
    fewer.resize(3);
    ASSERT_TRUE(p.page().can_paste(fewer));
    // Pasting a shorter list also lowers the count, both in the model and in the header's field.
    p.page().paste(fewer);
    EXPECT_EQ(p.dev.ifaces().analog_screens.size(), 3u);
    EXPECT_EQ(int_value(p.count(4), -1), 3);
}

} // namespace

} // namespace iface_page_test
} // namespace k53_test
