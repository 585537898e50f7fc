/*
 * Drives the calculated channels page through its fields, as a user would, and checks both what
 * the page shows and what reaches the device. A test prepares a device, opens the page on its
 * first channel, and then types, chooses or clicks by field name. Edits stay in the page until
 * another item or page is shown, so tests select another channel before they read the device. The
 * later tests go the opposite way, from validator records to the field that has to get the focus,
 * and the last ones run shared templates for this device.
 */
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/channel.hpp"
#include "family53/pages/calcs_editor.hpp"
#include "helpers.hpp"
#include "kit/kinds53_page.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53_test {
namespace calcs_page_test {

namespace {

using ::kit::control_value;
using ::kit::data_rows;
using ::kit::get_int_value;
using ::kit::read_real;
using ::kit::family53::calcs_editor;
using K = calc_type_definition;

// The device is held by reference and must outlive the page. The first channel is selected on
// construction, so a test can type at once.
struct calcs_page : page_driver {
    explicit calcs_page(korda53_2ln& d) : page_driver(d, "calcs"), dev(d) { select(0); }
    calcs_editor& page() const { return w.page<calcs_editor>("calcs"); }
    bool shown(const std::string& block) const { return named(block).visible(); }
    bool enabled(const std::string& name) const { return !named(name).get_state(hl::STATE_DISABLED); }
    std::vector<hl::element> rows(const std::string& table) const { return data_rows(named(table)); }
    // The grid has a row for each point a kind can hold and hides those past the count by style,
    // so the points on show are found from display and not from the number of rows.
    std::size_t shown_rows(const std::string& table) const
    {
        std::size_t n = 0;
        for (const hl::element& r : rows(table))
            n += r.get_style_attribute("display") != L"none";
        return n;
    }
    korda53_2ln& dev;
};

// "P1" and n times "+1": three symbols for each.
std::wstring long_formula(unsigned n)
{
    // With n = 25 the text is only 52 characters long, but its memory figure is 9 for P1 plus 25 *
    // (5 + 1) for the constants and operators, 159 in all.
    std::wstring text = L"P1";
    for (unsigned i = 0; i < n; ++i)
        text += L"+1";
    return text;
}

TEST(calcs_page, a_kind_switch_moves_the_common_fields_and_the_scale_and_waits_for_apply)
{
    korda53_2ln dev;
    dev.calcs()[0].set_enabled(true);
    dev.calcs()[0].set_formula(calc_formula(L"P2*2"));
    calcs_page p(dev);
    EXPECT_EQ(options_of(p.root().find_first(".nav")).size(), 24u);
    EXPECT_TRUE(p.shown("formula_set"));
    EXPECT_FALSE(p.shown("table_set"));
    EXPECT_EQ(p.text("formula"), L"P2*2");
    p.type("pos", L"Поток");
    p.type("low", L"0");
    p.type("high", L"100");
    p.type("init", L"5");

    p.choose("type", K::tbl);
    EXPECT_TRUE(p.shown("table_set"));
    EXPECT_FALSE(p.shown("formula_set"));
    EXPECT_FALSE(p.shown("task_set"));
    // The typed text is converted to the device's form of strings on the way, so the expected text
    // has to go through the same conversion.
    EXPECT_EQ(p.text("pos"), ::unit::korstr(L"Поток"));
    // Each kind has its own fields for the same settings: low and high of the formula come back as
    // xmin and xmax, and the initial value as the value beside the table.
    EXPECT_FLOAT_EQ(read_real(p.named("xmin")), 0.f);
    EXPECT_FLOAT_EQ(read_real(p.named("xmax")), 100.f);
    EXPECT_FLOAT_EQ(read_real(p.named("tbl_out_val")), 5.f);
    EXPECT_EQ(p.text("table_points_cnt"), L"2"); // a default table
    // The switch has changed the page alone; the device holds a formula until the item is left.
    EXPECT_EQ(dev.calcs()[0].type().value(), K::fml);
    EXPECT_TRUE(p.page().is_modified());

    // Another item applies the table channel.
    p.select(1);
    const calc_input& c = dev.calcs()[0];
    EXPECT_EQ(c.type().value(), K::tbl);
    EXPECT_EQ(c.posit(), ::unit::korstr(L"Поток"));
    EXPECT_FLOAT_EQ(float(c.sc().high()), 100.f);
    EXPECT_EQ(c.table().size(), 2u);
    // Applying replaces the kind and the contents of the channel but must leave its number, or it
    // would no longer match its place in the list.
    EXPECT_EQ(c.num(), 0u);

    // And back to a formula: the formula the channel held before the switch comes back, the item
    // left and shown again in between.
    p.select(0);
    p.choose("type", K::fml);
    // The text has survived two switches and an apply in between, and the upper limit typed before
    // them returns from the scale that the table was given.
    EXPECT_EQ(p.text("formula"), L"P2*2");
    EXPECT_FLOAT_EQ(read_real(p.named("high")), 100.f);
}

TEST(calcs_page, the_status_line_and_the_memory_share_follow_the_formula)
{
    korda53_2ln dev;
    calcs_page p(dev);
    struct row {
        std::wstring text, status, memory;
        bool red;
    };
    // The share is taken of 159. The 25-fold formula has a figure of exactly 159, so it is still
    // valid at 100.0%; SIN adds one, and 160 / 159 = 100.63% is shown as 100.7%. The last row is a
    // single constant with a figure of 5 but ten codes; the larger number counts, and 10 / 159
    // gives 6.3%.
    const row rows[] = {
        {L"", L"Нет формулы", L"Использовано памяти формулы: 0.0%", false},
        {L"P1+", L"Ошибка в формуле", L"", false},
        {L"P2*2", L"Формула верна", L"", false},
        // 159 symbols fill the memory; 160 overflow it.
        {long_formula(25), L"Формула верна", L"Использовано памяти формулы: 100.0%", false},
        {L"SIN(P1)" + long_formula(25).substr(2), L"Длина формулы превышена", L"Использовано памяти формулы: 100.7%",
         true},
        // Ten codes of a long constant count above its few symbols.
        {L"1111111111", L"", L"Использовано памяти формулы: 6.3%", false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.text));
        p.type("formula", r.text);
        // An empty text in a row means that the line is not checked, not that it has to be empty.
        if (!r.status.empty()) {
            EXPECT_EQ(p.named("formula_state").text(), r.status);
        }
        if (!r.memory.empty()) {
            EXPECT_EQ(p.named("memory_state").text(), r.memory);
        }
        // Checked in both directions: the row after the overflow also shows that the red goes away
        // once the formula fits again.
        EXPECT_EQ(p.named("memory_state").get_style_attribute("color") == L"red", r.red);
    }
    // A formula that does not parse is kept as the channel's text.
    p.type("formula", L"P1+");
    // Leaving the item stores the text as typed, so a half-finished formula is not lost and
    // validation can report it.
    p.select(1);
    EXPECT_EQ(dev.calcs()[0].formula().text(), L"P1+");
}

// A character the code table lacks, typed into a formula, is a change of the channel; blanks in a
// formula that parses are none.
TEST(calcs_page, a_character_outside_the_code_table_is_a_change)
{
    // The added letter has no code, so a comparison of the codes alone could miss it.
    EXPECT_FALSE(calc_formula(L"P2*2") == calc_formula(L"P2*2ж"));
    EXPECT_TRUE(calc_formula(L"P2 * 2") == calc_formula(L"P2*2"));
    korda53_2ln dev;
    dev.calcs()[0].set_enabled(true);
    dev.calcs()[0].set_formula(calc_formula(L"P2*2"));
    calcs_page p(dev);
    // A page already modified here would make the final check meaningless, so the test stops at
    // this point.
    ASSERT_FALSE(p.page().is_modified());
    p.type("formula", L"P2*2ж");
    EXPECT_TRUE(p.page().is_modified());
}

TEST(calcs_page, the_table_recomputes_its_abscissas_and_keeps_its_count_in_range)
{
    korda53_2ln dev;
    calcs_page p(dev);
    p.choose("type", K::tbl);
    p.type("xmin", L"0");
    p.type("xmax", L"100");
    p.type("table_points_cnt", L"5");
    std::vector<std::wstring> xs;
    // Hidden rows are skipped. Five points over 0 to 100 lie 100 / (5 - 1) = 25 apart, and the
    // texts are padded to a width of six.
    for (const hl::element& r : p.rows("table_points"))
        if (r.get_style_attribute("display") != L"none")
            xs.push_back(r.child(1).text());
    EXPECT_EQ(xs, (std::vector<std::wstring>{L"   0.0", L"  25.0", L"  50.0", L"  75.0", L" 100.0"}));
    // The count is kept within 2 to 41 and the field shows the corrected number. Text that is no
    // number gives the minimum of 2, not the 41 of the row before. The last entry leaves 7, which
    // is what the device has to hold at the end.
    const std::pair<const wchar_t*, int> counts[] = {{L"1", 2}, {L"50", 41}, {L"abc", 2}, {L"7", 7}};
    for (const auto& [typed, n] : counts) {
        p.type("table_points_cnt", typed);
        EXPECT_EQ(p.shown_rows("table_points"), std::size_t(n)) << typed;
        EXPECT_EQ(p.text("table_points_cnt"), std::to_wstring(n)) << typed;
    }
    // "Обрыв" disables the value beside "Значение".
    p.click(p.named("tbl_out").find_first("[value='true']"));
    EXPECT_FALSE(p.enabled("tbl_out_val"));
    p.click(p.named("tbl_out").find_first("[value='false']"));
    EXPECT_TRUE(p.enabled("tbl_out_val"));
    // The click before this one chose the value again, so the break is switched on once more to be
    // there when the item is left.
    p.click(p.named("tbl_out").find_first("[value='true']"));
    p.select(1);
    EXPECT_TRUE(dev.calcs()[0].table().out_break());
    EXPECT_EQ(dev.calcs()[0].table().size(), 7u);
}

TEST(calcs_page, the_time_function_keeps_its_points_and_channels)
{
    korda53_2ln dev;
    // Outputs start out of use, and the start and stop lists offer only those in use, so one is
    // enabled before the page opens.
    dev.outs()[0][1].set_enabled(true);
    calcs_page p(dev);
    p.choose("type", K::task);
    EXPECT_TRUE(p.shown("task_set"));
    // The count is kept within 1 to 32. It ends on 3, so the second row, edited below, is one of
    // the points in use.
    const std::pair<const wchar_t*, int> counts[] = {{L"0", 1}, {L"50", 32}, {L"3", 3}};
    for (const auto& [typed, n] : counts) {
        p.type("task_points_cnt", typed);
        EXPECT_EQ(p.shown_rows("task_points"), std::size_t(n)) << typed;
        EXPECT_EQ(p.text("task_points_cnt"), std::to_wstring(n)) << typed;
    }
    // Start and stop offer "нет", the discrete inputs and the outputs in use, valued code + 1.
    const auto start = options_of(p.named("task_start"));
    // front() on an empty vector is undefined, so an empty list has to end the test here.
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start.front(), L"0=нет");
    const int output = channel::as_out(0, 1).number() + 1;
    EXPECT_NE(std::find(start.begin(), start.end(), std::to_wstring(output) + L"=" + dev.outs()[0][1].name()),
              start.end());
    p.choose("task_start", output);
    p.choose("task_stop", 0);
    p.click("task_loop");
    const auto rows = p.rows("task_points");
    // Only the time of day, 1:02:03, reaches the point; the date is there because the value needs
    // one.
    p.view().user_value(rows[1].child(1), hl::value(hl::date_time{2026, 1, 1, 1, 2, 3}));
    p.view().user_value(rows[1].child(2), hl::value(std::wstring(L"7,5")));
    p.select(1);
    const calc_task& t = dev.calcs()[0].task();
    // An option's value is the channel's number plus one, which leaves 0 free for "нет". The task
    // stores that value unchanged.
    EXPECT_EQ(t.start(), unsigned(output));
    EXPECT_EQ(t.stop(), 0u);
    EXPECT_TRUE(t.is_loop());
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(std::make_tuple(t[1].hours, t[1].minutes, t[1].seconds), std::make_tuple(1u, 2u, 3u));
    EXPECT_FLOAT_EQ(float(t[1].value), 7.5f);
    // Shown again as stored.
    p.select(0);
    EXPECT_EQ(get_int_value(p.named("task_start")), output);
    EXPECT_EQ(p.text("task_points_cnt"), L"3");
}

// A start or stop channel the list does not offer (a calculated channel) is shown by name and kept;
// a channel chosen from the list, "нет" too, replaces it.
TEST(calcs_page, a_chosen_start_or_stop_replaces_one_the_list_does_not_offer)
{
    // Counted like the values of the list, number plus one, although no option has this value.
    const unsigned kept = unsigned(channel::as_calc(3).number() + 1);
    for (const char* field : {"task_start", "task_stop"}) {
        SCOPED_TRACE(field);
        korda53_2ln dev;
        dev.outs()[0][1].set_enabled(true);
        calc_input& c = dev.calcs()[0];
        c.set_enabled(true);
        c.set_type(K::task);
        calc_task t = c.task();
        t.set_start(kept);
        t.set_stop(kept);
        c.set_task(t);
        const int output = channel::as_out(0, 1).number() + 1;
        // Each choice gets a page of its own, so the second one also starts from a channel that
        // the list does not offer.
        for (const int chosen : {0, output}) {
            calcs_page p(dev);
            const hl::element list = p.named(field);
            ASSERT_FALSE(list.find_first("option[value='" + std::to_string(kept) + "']"));
            // The field still reads as the kept channel. Had it fallen back to 0, the channel
            // would be lost on leaving and "нет" could not be told from an untouched field.
            EXPECT_EQ(get_int_value(list), int(kept));
            EXPECT_FALSE(p.page().is_modified());
            p.choose(field, chosen);
            EXPECT_TRUE(p.page().is_modified()) << chosen;
            p.select(1);
            const calc_task& now = dev.calcs()[0].task();
            EXPECT_EQ(std::string(field) == "task_start" ? now.start() : now.stop(), unsigned(chosen));
            // Leaving the item has written the chosen channel to the device. The saved task goes
            // back in so that the next round starts from the kept channel again.
            dev.calcs()[0].set_task(t);
        }
    }
}

// What the panel of a kind does not show stays with the channel: the set points and accounting of
// a time function, the parts of the kinds not current. Looking at channels changes nothing.
TEST(calcs_page, channels_looked_at_and_left_stay_as_they_were)
{
    korda53_2ln dev;
    calc_input& task = dev.calcs()[0];
    task.set_enabled(true);
    task.set_type(K::task);
    task.set_sc(scale(0.f, 50.f));
    // The panel of a time function has no fields for the limit and the averaging, so a page that
    // rebuilt the channel from its fields alone would lose them.
    task.set_lim(limit_definition::H, limit(true, 40.f));
    task.set_stat(stat_definition::avg);
    calc_task points = task.task();
    points.resize(2);
    points[1] = {0, 5, 0, 20.f};
    task.set_task(points);
    calc_input& formula = dev.calcs()[1];
    formula.set_enabled(true);
    formula.set_formula(calc_formula(L"P1*2"));
    // A three-point task and a four-point table lie behind the formula of the second channel,
    // where its panel does not show them.
    calc_task saved;
    saved.set_start(7);
    saved.resize(3);
    saved[2] = {1, 0, 0, 3.f};
    formula.set_task(saved);
    calc_table table;
    table.resize(4);
    table[3] = 9.f;
    formula.set_table(table);
    // The saved text covers all that storage writes, so it catches changes the single checks
    // further down do not look for.
    const std::string before = document(dev);

    calcs_page p(dev);
    EXPECT_FALSE(p.page().is_modified());
    p.select(1);
    EXPECT_FALSE(p.page().is_modified());
    p.select(2);
    EXPECT_FALSE(p.page().is_modified());
    // Showing another page leaves this one just as selecting an item does, and must write no
    // change either.
    p.w.show("params");
    EXPECT_TRUE(dev.calcs()[0].lim(limit_definition::H).is_enabled());
    EXPECT_EQ(dev.calcs()[0].stat().value(), stat_definition::avg);
    EXPECT_TRUE(dev.calcs()[1].task() == saved);
    EXPECT_TRUE(dev.calcs()[1].table() == table);
    EXPECT_EQ(document(dev), before);

    // A kind switch starts the new kind afresh and keeps the old kind's part.
    p.w.show("calcs");
    p.select(1);
    p.choose("type", K::task);
    // The channel held a task of three points, yet the new kind starts with one.
    EXPECT_EQ(p.text("task_points_cnt"), L"1");
    p.select(2);
    EXPECT_EQ(dev.calcs()[1].type().value(), K::task);
    EXPECT_EQ(dev.calcs()[1].formula().text(), L"P1*2");
    EXPECT_TRUE(dev.calcs()[1].table() == table);
}

// A time function and a table read from records that count fewer points than they hold: looked at
// and left, each channel packs its record again, the points past the count with it.
TEST(calcs_page, points_a_record_holds_past_its_count_are_kept_when_looked_at)
{
    // count_bits masks the count field: 0x7C covers bits 2 to 6 and spares the loop flag of a task
    // in bit 7, while 0xFC covers bits 2 to 7 for a table, which has no flag there.
    struct {
        K::value_type kind;
        std::uint8_t count_bits; // of byte 42, from bit 2
        unsigned min_points;
    } const cases[] = {{K::task, 0x7C, calc_task::MIN_POINTS}, {K::tbl, 0xFC, calc_table::MIN_POINTS}};
    for (auto const& c : cases) {
        SCOPED_TRACE(int(c.kind));
        korda53_2ln dev;
        calc_input full;
        full.set_enabled(true);
        full.set_type(c.kind);
        calc_task task;
        task.resize(calc_task::MAX_POINTS);
        // The values run from 1 and are all different and none is zero, so a point that is
        // dropped, cleared or moved shows up in the record.
        for (unsigned k = 0; k < calc_task::MAX_POINTS; ++k)
            task[k] = {k % 24, k, 1, float(k + 1)};
        full.set_task(task);
        calc_table table;
        table.resize(calc_table::MAX_POINTS);
        for (unsigned k = 0; k < calc_table::MAX_POINTS; ++k)
            table[k] = float(k + 1);
        full.set_table(table);
        bytes rec(calc_input::RECORD_SIZE, 0);
        full.pack(rec.data(), unsigned(rec.size()), dev.ver());
        // Three points counted.
        rec[42] = std::uint8_t((rec[42] & ~c.count_bits) | (3 - c.min_points) << 2);
        // The count field is now 3 - 1 = 2 for the task and 3 - 2 = 1 for the table, each shifted
        // by two bits. The bytes of the points from the fourth on still hold their values, and
        // unpack has to keep them.
        dev.calcs()[0].unpack(rec.data(), unsigned(rec.size()), dev.ver());

        calcs_page p(dev);
        EXPECT_FALSE(p.page().is_modified());
        p.select(1);
        bytes again(calc_input::RECORD_SIZE, 0);
        dev.calcs()[0].pack(again.data(), unsigned(again.size()), dev.ver());
        // The whole record is compared because size() reports three points and says nothing of
        // those behind them.
        EXPECT_EQ(again, rec);
    }
}

TEST(calcs_page, records_lead_to_their_fields)
{
    korda53_2ln dev;
    calcs_page p(dev);
    using record = unit::validator::record;
    // Rows past the count are hidden but exist, so row 31 can be fetched although the channel has
    // a single point.
    const auto cell = [&](const std::string& table, unsigned row, unsigned col) {
        return p.rows(table)[row].child(col);
    };
    // The number is the cause a validation record carries. Points have ranges of causes that start
    // at 13, 416 and 13312, and the index is added: 13 + 31 = 44 is the value of the last point of
    // a time function.
    const std::pair<int, hl::element> rows[] = {
        {1, p.named("low")},
        {7, p.named("formula")},
        {8, p.named("init")},
        {9, p.named("xmin")},
        {12, p.named("task_start")},
        {13, cell("task_points", 0, 2)},
        {13 + 31, cell("task_points", 31, 2)},
        {416 + 1, cell("task_points", 1, 1)},
        {13312 + 1, cell("table_points", 1, 1)},
    };
    for (const auto& [cause, field] : rows) {
        // Another channel is selected first, so navigate has to change the selection as well as
        // set the focus.
        p.select(5);
        EXPECT_TRUE(p.page().navigate(record(record::error, L"", &dev.calcs()[3], cause))) << cause;
        EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), 3);
        EXPECT_TRUE(field.get_state(hl::STATE_FOCUS)) << cause;
    }
    // Cause 7 belongs to the formula field, but the source is an output. The source decides
    // whether a record is this page's, and the answer for others is false.
    EXPECT_FALSE(p.page().navigate(record(record::error, L"", &dev.outs()[0][0], 7)));
}

// A formula emptied and left is refused: the channel's own record «Нет формулы», beside those of
// the other channels of the formula kind that hold none, leads back to the field.
TEST(calcs_page, an_emptied_formula_is_refused_by_its_own_channel)
{
    korda53_2ln dev;
    dev.calcs()[0].set_formula(calc_formula(L"P2+1"));
    // Validates anew on each call, so the answer follows the device as it is at that moment. Text
    // and cause are the same for each channel without a formula, so the source is compared by
    // address.
    const auto no_formula = [&](unsigned n) {
        unit::validator v(dev);
        dev.validate(v);
        return std::any_of(v.begin(), v.end(), [&](const auto& r) {
            return r.type() == unit::validator::record::error && r.source() == &dev.calcs()[n]
                   && r.descr() == L"Нет формулы" && r.cause() == calc_formula::CAUSE;
        });
    };
    ASSERT_FALSE(no_formula(0));
    // The second channel must have such a record from the start; otherwise the test would not show
    // that the records are told apart by channel.
    ASSERT_TRUE(no_formula(1));
    calcs_page p(dev);
    p.type("formula", L"");
    EXPECT_EQ(p.named("formula_state").text(), L"Нет формулы");
    p.select(1);
    EXPECT_EQ(dev.calcs()[0].formula().text(), L"");
    EXPECT_TRUE(no_formula(0));

    // The record leads the window back to the channel's formula.
    unit::validator v(dev);
    // The second channel is still selected here, so following the record has to bring the
    // selection back to the first.
    dev.validate(v);
    for (const auto& r : v) {
        if (r.source() == &dev.calcs()[0] && r.descr() == L"Нет формулы") {
            EXPECT_TRUE(p.page().navigate(r));
        }
    }
    EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), 0);
    EXPECT_TRUE(p.named("formula").get_state(hl::STATE_FOCUS));
}

} // namespace

} // namespace calcs_page_test
} // namespace k53_test

namespace k53_test {
namespace calcs_page_test {

namespace {

// The shared template works on the plain page_driver and not on calcs_page, since this case
// concerns the regulators.
TEST(korda53_2ln_regulators_page, the_output_kind_left_keeps_its_settings)
{
    kinds53_page::expect_the_output_kind_left_keeps_its_settings<page_driver, korda53_2ln>();
}

// This case and the next differ in when the kind is set back: here while the page is still open,
// below after it was left and its edits were applied.
TEST(korda53_2ln_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    kinds53_page::expect_a_kind_switched_back_keeps_what_was_typed<page_driver, korda53_2ln>();
}

TEST(korda53_2ln_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    kinds53_page::expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held<page_driver, korda53_2ln>();
}

} // namespace

} // namespace calcs_page_test
} // namespace k53_test
