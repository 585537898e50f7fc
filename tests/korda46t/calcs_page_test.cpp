/*
 * Drives the calculated channels page through its named controls and compares what happens with
 * the controls and with the device model behind them. A test prepares channels in a korda46t,
 * opens calcs_page over it, then selects, types, chooses or clicks. Edits are held by the page and
 * reach dev.calcs() when another channel is selected, so a test that checks stored values first
 * moves to a channel it is not checking. The calcs_model test needs no window: it takes a channel
 * through the document and the packed record.
 */
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/calcs_editor.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace calcs_page_test {

namespace {

using ::kit::calc_formula;
using ::kit::control_value;
using ::kit::read_real;
using ::kit::set_checked;
using ::kit::show_real;
using ::kit::family46::calcs_editor;
using ::korda46t::calc_const;
using ::korda46t::calc_input;
using ::korda46t::calc_table;
using ::korda46t::calc_task;
namespace win = platform::win;
using K = ::korda46t::calc_type_definition;

// The calculated channels page with channel 0 selected; every channel enabled unless told.
struct calcs_page : list_page_driver {
    // The channels are switched on inside the base initializer, so the device is already prepared
    // when the base class receives it.
    explicit calcs_page(korda46t& d, bool enable_all = true) : list_page_driver(enabled(d, enable_all), "calcs")
    {
        select(0);
    }
    // Static because it runs before the base class exists. It changes the caller's device in place
    // and hands back the same reference, so tests go on reading their own dev.
    static korda46t& enabled(korda46t& d, bool all)
    {
        // With all false the condition fails at once and no channel is touched.
        for (unsigned n = 0; all && n < 16; ++n)
            d.calcs()[n].set_enabled(true);
        return d;
    }
    calcs_editor& page() const { return w->page<calcs_editor>("calcs"); }
    // Gives the point rows of a grid, so index 0 is the first point. The leading tr holds no point
    // and is dropped, which means the grid must have at least one tr: erasing begin() of an empty
    // vector is undefined.
    std::vector<hl::element> rows(const std::string& grid) const
    {
        auto all = named(grid).find_all("tr");
        all.erase(all.begin());
        return all;
    }
    int shown_rows(const std::string& grid) const
    {
        // Rows past the point count stay in the grid and are hidden by style, so the count has to
        // look at display and not at the number of tr elements.
        int n = 0;
        for (const hl::element& r : rows(grid))
            n += r.get_style_attribute("display") != L"none";
        return n;
    }
    bool shown(const std::string& block) const { return named(block).get_style_attribute("display") != L"none"; }
};

// Sixty-one constants: more than the formula memory holds.
std::wstring too_long_formula()
{
    // One leading constant and sixty repeats of "+1" give 61 constants joined by 60 additions, 121
    // characters in all.
    std::wstring text = L"1";
    for (int i = 0; i < 60; ++i)
        text += L"+1";
    return text;
}

TEST(calcs_page, lists_the_16_channels_and_shows_each_kind_in_its_block)
{
    korda46t dev;
    dev.calcs()[1].set_posit(L"Расход");
    dev.calcs()[1].set_enabled(true);
    dev.calcs()[2].set_type(K::tbl);
    dev.calcs()[3].set_type(K::hand);
    dev.calcs()[4].set_type(K::task);
    // Passing false leaves the enabled flags as set above. With the default, option 0 would be
    // marked active as well and the check for a missing mark would fail.
    calcs_page p(dev, false);
    const auto options = options_of(p.root().find_first(".nav"));
    ASSERT_EQ(options.size(), 16u);
    EXPECT_EQ(options[1], L"1=" + dev.calcs()[1].full_name());
    EXPECT_TRUE(p.option(1).has_attribute("active"));
    EXPECT_FALSE(p.option(0).has_attribute("active"));
    const char* blocks[] = {"formula_set", "table_set", "const_set", "task_set"};
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        p.select(n);
        // The number serves both as the expected type value and as the index into blocks. Channels
        // 0 and 1 are formulas and give 0; channel 2 gives 1, channel 3 gives 2 and channel 4
        // gives 3.
        const int kind = n < 2 ? 0 : n - 1;
        EXPECT_EQ(control_value(p.named("type")).get(-1), kind);
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(p.shown(blocks[b]), b == kind);
        // Filling the controls from a channel must not count as an edit, whatever its kind.
        EXPECT_FALSE(p.page().is_modified());
    }
    p.select(1);
    EXPECT_EQ(p.text("pos"), ::unit::korstr(L"Расход"));
}

TEST(calcs_page, the_formula_status_and_memory_follow_the_typed_text)
{
    korda46t dev;
    calcs_page p(dev);
    // rfind with position 0 can match at the very start and nowhere else, so comparing with 0 is a
    // prefix test. The status may carry further text after the part checked here.
    EXPECT_EQ(p.named("formula_state").text().rfind(L"Нет формулы", 0), 0u);
    struct row {
        const wchar_t* text;
        const wchar_t* status;
        // Whether memory_state turns red. That is expected for the overlong formula; a formula
        // with a syntax error does not colour it.
        bool red;
    };
    // Kept in a named variable because the last row stores its c_str(), which must stay valid for
    // the whole loop.
    const std::wstring long_text = too_long_formula();
    const row rows[] = {
        {L"I2+I3", L"Формула верна", false},
        {L"I5 + (", L"Ошибка в формуле", false},
        {L"", L"Нет формулы", false},
        {long_text.c_str(), L"Длина формулы превышена", true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        p.type("formula", r.text);
        const hl::element state = p.named("formula_state");
        EXPECT_EQ(state.text().rfind(r.status, 0), 0u) << state.text();
        // On a syntax error the tooltip repeats the full status text. In the other states, the
        // exceeded length included, it holds a fixed caption.
        const bool invalid = std::wstring(r.status) == L"Ошибка в формуле";
        EXPECT_EQ(state.get_attribute("title"), invalid ? state.text() : L"Статус формулы");
        EXPECT_EQ(p.named("memory_state").get_style_attribute("color") == L"red", r.red);
    }
    // Five constants take 29 units of formula memory: 29/159 rounded up to a tenth of a percent.
    p.type("formula", L"1+2+3+4+5");
    // 29 / 159 is 18.239 percent. Rounding to the nearest tenth would print 18.2, so 18.3 proves
    // the rounding up.
    EXPECT_EQ(p.named("memory_state").text(), L"Использовано памяти формулы: 18.3%");
    // The typed formula reaches the model when the channel is left.
    p.type("formula", L"I2+I3");
    // Selecting channel 1 is what stores channel 0; without it the model would still hold the
    // formula it had when the page opened.
    p.select(1);
    EXPECT_EQ(dev.calcs()[0].formula().text(), L"I2+I3");
    EXPECT_EQ(dev.calcs()[0].type(), K::fml);
}

// The causes validation gives the channel's formula.
std::vector<int> formula_causes(const korda46t& dev, unsigned n)
{
    // The whole device is validated and the records are then narrowed to one channel. Callers just
    // ask whether the result is empty.
    unit::validator v(dev);
    dev.validate(v);
    std::vector<int> causes;
    // A record is matched by the address of its source, so the channel must be looked up in the
    // very device that was validated and not in a copy.
    for (const auto& r : v)
        if (r.source() == &dev.calcs()[n] && r.cause() == 11)
            causes.push_back(r.cause());
    return causes;
}

TEST(calcs_page, a_formula_that_does_not_parse_is_stored_as_typed_and_reported)
{
    korda46t dev;
    dev.calcs()[0].set_formula(calc_formula(L"I1"));
    calcs_page p(dev);
    const std::wstring long_text = too_long_formula();
    // The two texts fail in different ways: the first breaks the syntax, the second is well formed
    // but too long. Both must be kept as typed.
    for (const std::wstring& bad : {std::wstring(L"I5 + ("), long_text}) {
        SCOPED_TRACE(bad);
        p.select(0);
        p.type("formula", bad);
        EXPECT_EQ(p.named("formula_state")
                      .text()
                      .rfind(bad == long_text ? L"Длина формулы превышена" : L"Ошибка в формуле", 0),
                  0u);
        // Leaving the channel asks nothing and stores the text.
        EXPECT_TRUE(page_checks::answer_boxes([&p] { p.select(1); }, {}).empty());
        // Key 1 shows that the move went through and that the bad formula did not hold the user on
        // channel 0.
        EXPECT_EQ(p.page().selected_key().get(-1), 1);
        EXPECT_EQ(dev.calcs()[0].formula().text(), bad);
        EXPECT_FALSE(formula_causes(dev, 0).empty());
        p.select(0);
        EXPECT_EQ(p.text("formula"), bad);
        // The stored text, though it does not parse, must compare equal to what the page reads
        // back from the field. Otherwise simply looking at the channel would mark it as changed.
        EXPECT_FALSE(p.page().is_modified());
    }
}

// A character the code table lacks, typed into a formula, is a change of the channel; blanks in a
// formula that reads are none.
TEST(calcs_page, a_character_outside_the_code_table_is_a_change)
{
    // The comparison is checked on calc_formula alone first, so that a failure further down points
    // to the page and not to the model.
    EXPECT_FALSE(calc_formula(L"I2+I3") == calc_formula(L"I2+I3ж"));
    EXPECT_TRUE(calc_formula(L"I2 + I3") == calc_formula(L"I2+I3"));
    korda46t dev;
    dev.calcs()[0].set_formula(calc_formula(L"I2+I3"));
    calcs_page p(dev);
    p.select(0);
    // Without this starting point the later check could pass on a page that was modified from the
    // beginning.
    ASSERT_FALSE(p.page().is_modified());
    p.type("formula", L"I2+I3ж");
    EXPECT_TRUE(p.page().is_modified());
}

// A switched-off channel keeps such a text through the document and the controller's record.
TEST(calcs_model, a_switched_off_channel_keeps_a_formula_that_does_not_parse)
{
    for (const std::wstring& bad : {std::wstring(L"I5 + ("), too_long_formula()}) {
        SCOPED_TRACE(bad);
        korda46t dev;
        dev.calcs()[3].set_enabled(false);
        dev.calcs()[3].set_formula(calc_formula(bad));
        korda46t back;
        load_document(back, document(dev));
        EXPECT_EQ(back.calcs()[3].formula().text(), bad);
        // The same texts are reported for an enabled channel in the page test above; switched off,
        // the channel yields no record with cause 11.
        EXPECT_TRUE(formula_causes(back, 3).empty());
        std::vector<std::uint8_t> record(calc_input::RECORD_SIZE);
        back.calcs()[3].pack(record.data(), unsigned(record.size()), back.mod().ver());
        calc_input read;
        read.unpack(record.data(), unsigned(record.size()), back.mod().ver());
        // read starts as a default calc_input, so an equal formula can have come from nowhere but
        // the record.
        EXPECT_TRUE(read.formula() == back.calcs()[3].formula());
    }
}

TEST(calcs_page, a_kind_switch_keeps_what_was_typed_and_leaves_the_model_alone)
{
    korda46t dev;
    dev.calcs()[0].set_formula(calc_formula(L"I1"));
    calcs_page p(dev);
    p.type("formula", L"I2+I3");
    p.choose("type", K::tbl);
    EXPECT_TRUE(p.shown("table_set"));
    EXPECT_FALSE(p.shown("formula_set"));
    // No channel has been left yet, so the model keeps I1 while the page already holds I2+I3 under
    // another kind.
    EXPECT_EQ(dev.calcs()[0].formula().text(), L"I1");
    p.choose("type", K::fml);
    EXPECT_EQ(p.text("formula"), L"I2+I3");
    EXPECT_EQ(dev.calcs()[0].formula().text(), L"I1");
    // The kind is back where it started, but the typed formula still differs from the stored I1,
    // so the page counts as changed.
    EXPECT_TRUE(p.page().is_modified());
}

TEST(calcs_page, another_channel_takes_nothing_from_the_one_shown_before)
{
    // Channel 0 gets seven points and a precision of 3 so that anything carried over to channel 1
    // would differ from the defaults compared at the end.
    korda46t dev;
    calc_table t;
    t.resize(7);
    t[6] = 42.f;
    dev.calcs()[0].set_table(t);
    dev.calcs()[0].set_precision(::tagged_enum<::korda46t::precision_definition>(3));
    dev.calcs()[1].set_type(K::hand);
    calcs_page p(dev);
    p.choose("type", K::tbl); // the working copy now holds channel 0's table
    p.choose("type", K::fml);
    p.select(1);
    // Leaving channel 1 is the moment when leftovers of channel 0 would be written into it, so the
    // test needs this second move.
    p.select(2);
    EXPECT_EQ(dev.calcs()[1].table(), calc_table());
    EXPECT_EQ(dev.calcs()[1].precision(), calc_input().precision());
}

TEST(calcs_page, point_counts_are_clamped_to_the_grid_limits)
{
    korda46t dev;
    dev.calcs()[0].set_type(K::tbl);
    dev.calcs()[1].set_type(K::hand);
    dev.calcs()[2].set_type(K::task);
    calcs_page p(dev);
    struct row {
        int channel;
        const char *count, *grid;
        const wchar_t* typed;
        int rows;
    };
    // The rows pin both ends of each range: 2 to 40 points for a table, 2 to 20 for a list and 1
    // to 21 for a task. An empty count is taken as the least, 2 for the table.
    const row rows[] = {
        {0, "table_points_cnt", "table_points", L"41", 40}, {0, "table_points_cnt", "table_points", L"1", 2},
        {0, "table_points_cnt", "table_points", L"", 2},    {1, "const_points_cnt", "const_tbl", L"25", 20},
        {1, "const_points_cnt", "const_tbl", L"1", 2},      {2, "task_points_cnt", "task_points", L"25", 21},
        {2, "task_points_cnt", "task_points", L"0", 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.count) + " " + std::to_string(r.rows));
        p.select(r.channel);
        if (r.channel == 1)
            p.view().click(p.named("is_const_points"));
        p.type(r.count, r.typed);
        EXPECT_EQ(p.shown_rows(r.grid), r.rows);
        // Channel 3 is in none of the rows, so moving to it stores the channel under test without
        // disturbing another case.
        p.select(3);
        const calc_input& c = dev.calcs()[unsigned(r.channel)];
        // Each of the three channels has its own kind, so the channel number decides which
        // container holds the count.
        const unsigned stored = r.channel == 0   ? c.table().size()
                                : r.channel == 1 ? c.c_const().size()
                                                 : c.task().size();
        EXPECT_EQ(stored, unsigned(r.rows));
    }
}

// Typed key by key, a count of two digits whose first digit alone is below the least stays as typed;
// one past the grid shows the grid's most at once, one below its least shows the least when left.
TEST(calcs_page, a_point_count_typed_key_by_key_keeps_its_digits)
{
    korda46t dev;
    dev.calcs()[0].set_type(K::tbl);
    dev.calcs()[1].set_type(K::hand);
    calcs_page p(dev);
    const struct {
        int channel;
        const char *count, *grid;
        // The count as typed, the text expected in the field straight after the last key, and the
        // text expected once Tab has left the field.
        const wchar_t *typed, *shown, *left;
        int rows;
    } rows[] = {{0, "table_points_cnt", "table_points", L"15", L"15", L"15", 15},
                {0, "table_points_cnt", "table_points", L"45", L"40", L"40", 40},
                {1, "const_points_cnt", "const_tbl", L"11", L"11", L"11", 11},
                {1, "const_points_cnt", "const_tbl", L"1", L"1", L"2", 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.count) + " " + std::to_string(r.rows));
        p.select(r.channel);
        // A click toggles the box and channel 1 is visited twice, so it is clicked only when not
        // yet checked; a blind second click would switch the list off again.
        if (r.channel == 1 && !p.named("is_const_points").get_state(hl::STATE_CHECKED))
            p.view().click(p.named("is_const_points"));
        const hl::element field = p.named(r.count);
        p.view().set_focus(field);
        // Selecting the old count makes the typed digits replace it instead of joining it.
        field.xcall("selectAll", {hl::value(true)});
        p.view().type_text(r.typed);
        EXPECT_EQ(p.text(r.count), r.shown);
        // The grid follows the limits before the field does: for a typed "1" it already shows 2
        // rows while the field still reads 1 until Tab is pressed.
        EXPECT_EQ(p.shown_rows(r.grid), r.rows);
        p.view().press(hl::VK_TAB);
        EXPECT_EQ(p.text(r.count), r.left);
        p.select(3);
        const calc_input& c = dev.calcs()[unsigned(r.channel)];
        EXPECT_EQ(r.channel == 0 ? c.table().size() : c.c_const().size(), unsigned(r.rows));
    }
}

TEST(calcs_page, a_lowered_point_count_writes_no_point_past_it_as_the_saved_document)
{
    // The record's points: a table's values at 88 + 4i, a list's titles at 96 + 20i and values at
    // 112 + 20i, a task's values at 92 + 8i and times at 96 + 8i.
    korda46t dev;
    calc_table t;
    t.resize(4);
    calc_const c;
    c.set_list_only(true);
    c.resize(4);
    calc_task k;
    k.resize(4);
    // Point i holds the value i + 1, so every point has a non-zero value and one left behind past
    // the new count would show up in the record.
    for (unsigned i = 0; i < 4; ++i) {
        t[i] = real(i + 1.f);
        c[i] = {L"П" + std::to_wstring(i), real(i + 1.f)};
        k[i] = {{0, 0, long(i + 1)}, real(i + 1.f)};
    }
    dev.calcs()[0].set_type(K::tbl);
    dev.calcs()[0].set_table(t);
    dev.calcs()[1].set_type(K::hand);
    dev.calcs()[1].set_const(c);
    dev.calcs()[2].set_type(K::task);
    dev.calcs()[2].set_task(k);
    const struct {
        int channel;
        const char* count;
        // Worked out from the offsets above with two points kept. For the list, point 2 has i = 1,
        // so its value takes bytes 132 to 135; the points past it start with the title at 96 + 40
        // = 136 and end before 96 + 80 = 176.
        unsigned in_use, from, to; // the last byte of point 2's value; the bytes of the points past it
        unsigned titled;           // the bytes of each point's title (blank when empty)
    } cases[] = {{0, "table_points_cnt", 95, 96, 104, 0},
                 {1, "const_points_cnt", 135, 136, 176, 16},
                 {2, "task_points_cnt", 103, 108, 124, 0}};
    calcs_page p(dev);
    for (const auto& c : cases) {
        p.select(c.channel);
        p.type(c.count, L"2");
        p.select(3);
    }
    korda46t reopened;
    load_document(reopened, document(dev));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::uint8_t> record(calc_input::RECORD_SIZE), again(calc_input::RECORD_SIZE);
        dev.calcs()[unsigned(c.channel)].pack(record.data(), unsigned(record.size()), dev.mod().ver());
        // Both records are packed for the same version, so a difference between them can come only
        // from the channel's contents.
        reopened.calcs()[unsigned(c.channel)].pack(again.data(), unsigned(again.size()), dev.mod().ver());
        // Point 2 holds 2.0, which is 0x40000000 as a float; stored low byte first, its last byte
        // is 0x40.
        EXPECT_EQ(record[c.in_use], 0x40) << "the points in use are written";
        std::vector<std::uint8_t> fresh;
        // Builds what unused points look like. A list point is 16 blanks and 4 zero bytes, two of
        // them filling the 40 bytes from 136 to 176; a table or task range is zeros throughout, 8
        // and 16 bytes long.
        while (fresh.size() < c.to - c.from) {
            fresh.resize(fresh.size() + c.titled, ' ');
            fresh.resize(fresh.size() + (c.titled ? 4 : 8), 0);
        }
        fresh.resize(c.to - c.from);
        EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + c.from, record.begin() + c.to), fresh);
        EXPECT_EQ(record, again);
    }
}

TEST(calcs_page, the_x_column_spreads_the_domain_evenly)
{
    korda46t dev;
    dev.calcs()[0].set_type(K::tbl);
    calcs_page p(dev);
    p.type("xmin", L"0");
    p.type("xmax", L"100");
    p.type("table_points_cnt", L"5");
    // A value is put in the last row before the domain changes, to prove later that spreading x
    // again leaves the value column alone.
    show_real(p.rows("table_points")[4].child(2), 7.f);
    auto x = [&p](int r) { return p.rows("table_points")[std::size_t(r)].child(1).text(); };
    // The separator is asked for through the control, so the expected texts do not depend on the
    // machine's regional settings.
    const std::wstring sep = ::korda46t::decimal_separator(p.named("xmin"));
    EXPECT_EQ(x(0), L"0" + sep + L"0000");
    // Five points make four steps, so the step is (100 - 0) / 4 = 25 and row 4 lands exactly on
    // xmax.
    EXPECT_EQ(x(1), L"25" + sep + L"0000");
    EXPECT_EQ(x(4), L"100" + sep + L"0000");
    p.type("xmax", L"50");
    EXPECT_EQ(x(4), L"50" + sep + L"0000");
    EXPECT_FLOAT_EQ(read_real(p.rows("table_points")[4].child(2)), 7.f);
}

TEST(calcs_page, check_boxes_enable_their_fields)
{
    korda46t dev;
    dev.calcs()[0].set_type(K::tbl);
    dev.calcs()[1].set_type(K::hand);
    calcs_page p(dev);
    // The two buttons of tbl_out work in opposite directions: "true" greys out the value field and
    // "false" opens it for input.
    p.view().click(p.named("tbl_out").find_first("[value='true']"));
    EXPECT_FALSE(p.named("tbl_out_val").enabled());
    p.view().click(p.named("tbl_out").find_first("[value='false']"));
    EXPECT_TRUE(p.named("tbl_out_val").enabled());
    p.select(1);
    // The point count and the step exclude each other; ticking is_const_points swaps which of the
    // two can be edited.
    EXPECT_FALSE(p.named("const_points_cnt").enabled());
    EXPECT_TRUE(p.named("const_step").enabled());
    p.view().click(p.named("is_const_points"));
    EXPECT_TRUE(p.named("const_points_cnt").enabled());
    EXPECT_FALSE(p.named("const_step").enabled());
}

TEST(calcs_page, a_double_click_on_a_function_appends_it_to_the_formula)
{
    korda46t dev;
    calcs_page p(dev);
    const hl::element first = p.named("formula_nav").find_first("option");
    ASSERT_TRUE(first);
    p.type("formula", L"I1+");
    p.view().click(first);
    const std::wstring descr = p.named("fml_descr").text();
    // The description shows the function's name in capitals, so the option's value is raised to
    // upper case before the search.
    std::wstring upper = first.get_attribute("value");
    for (auto& ch : upper)
        ch = wchar_t(std::towupper(ch));
    EXPECT_NE(descr.find(upper), std::wstring::npos) << descr;
    EXPECT_NE(descr.find(first.get_attribute("descr")), std::wstring::npos);
    p.view().double_click(first);
    // The result holds one appended call. The single click made earlier only filled the
    // description and added nothing to the formula.
    EXPECT_EQ(p.text("formula"), L"I1+" + first.text() + L"()");
}

TEST(calcs_page, paste_writes_the_channel_under_its_own_number)
{
    korda46t dev;
    dev.calcs()[5].set_type(K::hand);
    dev.calcs()[5].set_posit(L"Ручной");
    calcs_page p(dev);
    p.select(5);
    ASSERT_TRUE(p.page().can_copy());
    const auto copied = p.page().copy();
    p.select(9);
    ASSERT_TRUE(p.page().can_paste(*copied));
    p.page().paste(*copied);
    // The copied data came from channel 5, yet the target must keep number 9. The model is read
    // without leaving the channel, because paste writes to it directly.
    EXPECT_EQ(dev.calcs()[9].num(), 9u);
    EXPECT_EQ(dev.calcs()[9].type(), K::hand);
    EXPECT_EQ(dev.calcs()[9].posit(), dev.calcs()[5].posit());
    EXPECT_EQ(p.option(9).text(), dev.calcs()[9].full_name());
}

} // namespace

} // namespace calcs_page_test
} // namespace k46_test
