/*
 * Drives the calculated channels' page of the editor through its named controls and checks what
 * reaches the device. Selecting a channel shows it on the page, and typing or choosing changes
 * only what is shown. The model takes the edits when another channel is selected or commit() is
 * called, so the order of these calls matters in the tests. Switching the kind swaps the formula's
 * controls for those of the time program, and what was entered under the kind left behind is
 * expected back. The remaining tests cover the lists of start and stop channels, navigation from a
 * validation record, and copy and paste.
 */
#include "editors/grid_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/calc_input.hpp"
#include "family42/outputs.hpp"
#include "family42/pages/calcs_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k42_test {
namespace calcs_page_test {

namespace {

using record = unit::validator::record;
using ::kit::control_value;
using ::kit::data_rows;
using ::kit::is_checked;
using ::kit::family42::calcs_editor;

// The driver works on the caller's device by reference, so a test can change the page and then
// look at the same device's channels.
struct calcs_page : page_driver {
    explicit calcs_page(korda42ntm& d) : page_driver(d, "calcs") {}

    calcs_editor& page() const { return w.page<calcs_editor>("calcs"); }
    std::vector<hl::element> rows() const { return data_rows(named("task_points")); }
    // Rows out of use stay in the table and are only hidden, so the number of elements says
    // nothing about the point count; visibility has to be asked row by row.
    int shown_rows() const
    {
        int n = 0;
        for (const hl::element& r : rows())
            n += shown(r) ? 1 : 0;
        return n;
    }
};

// n references to one input joined by "+": 2n - 1 bytes of formula.
std::wstring sum_of(int n)
{
    // The first reference is there before the loop, so an n below 1 still gives one.
    std::wstring text = L"i3";
    for (int i = 1; i < n; ++i)
        text += L"+i3";
    return text;
}

TEST(korda42ntm_calcs_page, the_formula_status_and_memory_follow_every_edit)
{
    // The percentage is the formula's bytes out of 30, rounded up to a tenth: 1 byte is 3.33 and
    // shows as 3.4, 29 bytes show as 96.7, 31 as 103.4. A text that does not parse counts as 0
    // bytes. Red goes with the overrun only, not with a syntax error.
    const struct {
        std::wstring formula;
        const wchar_t* state;
        const wchar_t* memory;
        bool red;
    } cases[] = {
        {L"", L"Нет формулы", L"Использовано памяти формулы: 0.0%", false},
        {L"i3", L"Формула верна", L"Использовано памяти формулы: 3.4%", false},
        {sum_of(15), L"Формула верна", L"Использовано памяти формулы: 96.7%", false},
        {sum_of(16), L"Длина формулы превышена", L"Использовано памяти формулы: 103.4%", true},
        {L"i3+", L"Ошибка в формуле", L"Использовано памяти формулы: 0.0%", false},
    };
    korda42ntm dev;
    calcs_page p(dev);
    p.select(0);
    ASSERT_TRUE(p.shown(p.named("formula_set")));
    for (const auto& c : cases) {
        p.type("formula", c.formula);
        EXPECT_EQ(p.named("formula_state").text(), c.state) << platform_text(c.formula);
        EXPECT_EQ(p.named("memory_state").text(), c.memory) << platform_text(c.formula);
        // Comparing two booleans also fails a row that turns red when it should not.
        EXPECT_EQ(p.named("memory_state").get_style_attribute("color") == L"red", c.red) << platform_text(c.formula);
    }
}

TEST(korda42ntm_calcs_page, a_typed_channel_reaches_the_model_when_another_is_selected)
{
    korda42ntm dev;
    calcs_page p(dev);
    p.select(1);
    p.click("enabled");
    p.type("pos", L"Сумма");
    p.type("formula", L"i3+i4");
    p.type("init", L"2,5");
    // The page knows of the edits while the model is still unchanged; selecting channel 2 below is
    // what carries them over.
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_FALSE(dev.calcs()[1].enabled_flag());
    p.select(2);
    const calc_input& c = dev.calcs()[1];
    EXPECT_TRUE(c.enabled_flag());
    EXPECT_EQ(c.posit(), unit::korstr(L"Сумма"));
    EXPECT_EQ(c.formula().text(), L"i3+i4");
    // The comma typed above is the decimal mark, so "2,5" has to arrive as 2.5 and not as 2.
    EXPECT_FLOAT_EQ(c.init_value(), 2.5f);
    // Applying the shown channel must not disturb its place among the channels: num() counts from
    // 0 and stays 1.
    EXPECT_EQ(c.num(), 1u);
    EXPECT_TRUE(p.option(1).has_attribute("active"));
}

TEST(korda42ntm_calcs_page, a_kind_switch_keeps_the_common_fields_and_shows_the_time_program)
{
    korda42ntm dev;
    calcs_page p(dev);
    p.select(0);
    p.click("enabled");
    p.type("pos", L"Рампа");
    p.choose("eu", 3);
    // The fields checked after this belong to both kinds, so the switch has to carry over what was
    // typed into them although the model has not seen it yet.
    p.choose("type", calc_type_definition::task);
    EXPECT_FALSE(p.shown(p.named("formula_set")));
    EXPECT_TRUE(p.shown(p.named("task_set")));
    EXPECT_EQ(p.text("pos"), unit::korstr(L"Рампа"));
    EXPECT_EQ(control_value(p.named("eu")).get(-1), 3);
    EXPECT_TRUE(is_checked(p.named("enabled")));
    // Applies the shown channel without selecting another one.
    p.page().commit();
    EXPECT_EQ(dev.calcs()[0].type().value(), calc_type_definition::task);
    EXPECT_EQ(dev.calcs()[0].eu(), 3u);
}

// A kind switched to and back while the channel is shown gives back what was typed under it, and
// the channel applied holds it; the other kind, first shown, starts afresh.
TEST(korda42ntm_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    using K = calc_type_definition;
    // Each row types into one field under its kind, switches away and back, and expects the text
    // again. The fresh pair is what the other kind shows at first: a time program has one point, a
    // formula is empty.
    const struct {
        K::value_type kind, away;
        const char* field;
        const wchar_t* typed;
        const char* fresh_field;
        const wchar_t* fresh;
    } cases[] = {
        {K::fml, K::task, "formula", L"i3+i3", "task_points_cnt", L"1"},
        {K::task, K::fml, "task_points_cnt", L"3", "formula", L""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.field);
        korda42ntm dev;
        // The reference is taken before the page applies anything and read afterwards, so it
        // relies on the channel being changed in place.
        calc_input& c = dev.calcs()[0];
        c.set_type(k.kind);
        calcs_page p(dev);
        p.select(0);
        p.type(k.field, k.typed);
        p.choose("type", k.away);
        EXPECT_EQ(p.text(k.fresh_field), k.fresh);
        p.choose("type", k.kind);
        EXPECT_EQ(p.text(k.field), k.typed);
        // Selecting another channel applies the first one, so the checks below read the model and
        // no longer the controls.
        p.select(1);
        EXPECT_EQ(c.type().value(), k.kind);
        if (k.kind == K::fml)
            EXPECT_EQ(c.formula().text(), k.typed);
        else
            EXPECT_EQ(c.task().size(), 3u);
    }
}

// A channel's kind switched away and applied, the page left and shown again: set back, the kind
// gives back what the channel held under it.
TEST(korda42ntm_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    using K = calc_type_definition;
    const struct {
        K::value_type kind, away;
        const char* field;
        const wchar_t* held;
    } cases[] = {
        {K::fml, K::task, "formula", L"i3+i3"},
        {K::task, K::fml, "task_points_cnt", L"3"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.field);
        korda42ntm dev;
        calc_input& c = dev.calcs()[0];
        c.set_type(k.kind);
        if (k.kind == K::fml) {
            c.set_formula(k.held);
        } else {
            // task() is copied, resized and set again, since the channel takes a changed task
            // through set_task().
            calc_task t = c.task();
            t.resize(3);
            c.set_task(t);
        }
        calcs_page p(dev);
        p.select(0);
        p.choose("type", k.away);
        // The other kind is applied to the model here. This differs from the test above, where the
        // model did not see the switch away.
        p.select(1);
        ASSERT_EQ(c.type().value(), k.away);
        // Showing another page and coming back means the held formula or task cannot come from the
        // controls of a channel that is still shown.
        p.w.show("params");
        p.w.show("calcs");
        p.select(0);
        p.choose("type", k.kind);
        EXPECT_EQ(p.text(k.field), k.held);
        p.select(1);
        EXPECT_EQ(c.type().value(), k.kind);
        if (k.kind == K::fml)
            EXPECT_EQ(c.formula().text(), k.held);
        else
            EXPECT_EQ(c.task().size(), 3u);
    }
}

TEST(korda42ntm_calcs_page, the_point_count_shows_one_to_six_rows_and_hidden_rows_keep_their_values)
{
    korda42ntm dev;
    calc_input& c = dev.calcs()[0];
    c.set_type(calc_type_definition::task);
    calc_task t;
    t.resize(6);
    for (unsigned i = 0; i < 6; ++i)
        t[i].value = float(i + 1);
    t[2].time = {1, 2, 3};
    c.set_task(t);
    calcs_page p(dev);
    p.select(0);
    // Counts are brought into the range 1 to 6: 0 shows one row and 9 shows six. The order of the
    // rows matters, as the emptied field is expected to keep the 3 typed before it.
    const struct {
        const wchar_t* typed;
        int rows;
    } cases[] = {{L"0", 1}, {L"9", 6}, {L"3", 3}, {L"", 3}}; // emptied: no new count, the rows stay
    for (const auto& k : cases) {
        p.type("task_points_cnt", k.typed);
        EXPECT_EQ(p.shown_rows(), k.rows) << platform_text(k.typed);
    }
    // Going down to two points and committing drops the others from the model. Going back up to
    // six restores them from the hidden rows, value 6 and time 1:02:03 included.
    p.type("task_points_cnt", L"2");
    p.page().commit();
    // The task holds no point past its count, as its document; the page's rows keep them.
    EXPECT_EQ(dev.calcs()[0].task().size(), 2u);
    EXPECT_FLOAT_EQ(dev.calcs()[0].task()[5].value, 0.f);
    EXPECT_EQ(dev.calcs()[0].task()[2].time, (timestamp::time{0, 0, 0}));
    p.type("task_points_cnt", L"6");
    p.page().commit();
    EXPECT_FLOAT_EQ(dev.calcs()[0].task()[5].value, 6.f);
    EXPECT_EQ(dev.calcs()[0].task()[2].time, (timestamp::time{1, 2, 3}));
}

TEST(korda42ntm_calcs_page, start_and_stop_offer_none_contact_inputs_and_plain_outputs)
{
    korda42ntm dev;
    out_formula f = ntm_formula();
    // Gives the first output a formula so that it is in use; the second becomes a pulse-width
    // output, which the lists must leave out.
    f.set_str(L"(Вход 3 h) или (Вход 4 h)");
    dev.outs()[0][0].set_fml(f, 0);
    dev.outs()[0][1].set_type(out_type_definition::pwm);
    dev.calcs()[0].set_type(calc_type_definition::task);
    calcs_page p(dev);
    p.select(0);
    const auto offered = options_of(p.named("task_start"));
    // Entries are "number=name", with 0 for none. Inputs count from 1 across both slots, so the
    // ninth of the second slot is 12 + 9 = 21, and the first output is 31.
    const struct {
        std::wstring entry;
        bool offered;
    } cases[] = {
        {L"0=нет", true},
        {L"21=" + dev.inps()[1][8].full_name(), true},
        {L"3=" + dev.inps()[0][2].full_name(), false},
        {L"31=" + dev.outs()[0][0].full_name(), true},
        {L"32=" + dev.outs()[0][1].full_name(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::find(offered.begin(), offered.end(), c.entry) != offered.end(), c.offered)
            << platform_text(c.entry);
    EXPECT_TRUE(p.named("task_start").find_first("option[value='31']").has_attribute("dsc"));
    EXPECT_EQ(options_of(p.named("task_stop")), offered);
}

// A time program started by a pulse-width output and stopped by an analog input, both left out of
// the lists: the channel shown and left keeps them.
TEST(korda42ntm_calcs_page, a_start_and_stop_the_lists_leave_out_are_kept_when_shown)
{
    korda42ntm dev;
    dev.outs()[0][1].set_type(out_type_definition::pwm);
    dev.calcs()[1].set_type(calc_type_definition::task);
    calc_task t = dev.calcs()[1].task();
    // 32 is the second output and 3 the third input, the numbers the test above finds missing from
    // the list.
    t.set_start(32);
    t.set_stop(3);
    dev.calcs()[1].set_task(t);
    calcs_page p(dev);
    p.select(1);
    // The caption has to name the output although no option stands for it; otherwise a channel set
    // to 32 would look as if it had no start.
    EXPECT_EQ(p.named("task_start").find_first("caption").text(), dev.outs()[0][1].full_name());
    // Leaving the channel applies it, which is when a value without an option could be lost.
    p.select(0);
    EXPECT_EQ(dev.calcs()[1].task().start(), 32u);
    EXPECT_EQ(dev.calcs()[1].task().stop(), 3u);
}

TEST(korda42ntm_calcs_page, validation_causes_lead_to_their_fields)
{
    korda42ntm dev;
    dev.calcs()[4].set_type(calc_type_definition::task);
    editor_window w(dev);
    const hl::element root = w.page_root("calcs");
    const auto rows = data_rows(root.find_first("[name='task_points']"));
    // Point causes are a base plus the point's index: 60 + 2 is the time of the third point and 10
    // + 2 its value. Cause 9 leads to the start field and 1 to the low end of the scale.
    const struct {
        int cause;
        hl::element field;
    } cases[] = {
        {62, rows.at(2).child(1)},
        {12, rows.at(2).child(2)},
        {9, root.find_first("[name='task_start']")},
        {1, root.find_first("[name='low']")},
        // A set point's cause is 3 and its kind: L 3, H 4, LL 5, HH 6, as the model gives them.
        {3, root.find_first("input[limit='L']")},
        {4, root.find_first("input[limit='H']")},
        {5, root.find_first("input[limit='LL']")},
    };
    for (const auto& c : cases) {
        // The record carries the address of the fifth channel, and from it the editor has to find
        // both the page and the channel, index 4 in the page's selector, before it sets the focus.
        ASSERT_TRUE(w.ed->navigate(record(record::error, L"", &dev.calcs()[4], c.cause))) << c.cause;
        EXPECT_EQ(w.frame().current_page(), &w.page_at("calcs"));
        EXPECT_EQ(control_value(root.find_first(".nav")).get(-1), 4);
        EXPECT_TRUE(c.field.get_state(hl::STATE_FOCUS)) << c.cause;
    }
}

TEST(korda42ntm_calcs_page, copy_and_paste_show_a_channel_before_the_model_takes_it)
{
    korda42ntm dev;
    dev.calcs()[3].set_formula(L"i3*2");
    dev.calcs()[3].set_posit(L"Два");
    calcs_page p(dev);
    p.select(3);
    ASSERT_TRUE(p.page().can_copy());
    const auto copied = p.page().copy();
    // What was copied from another part of the device must be refused here.
    EXPECT_FALSE(p.page().can_paste(dev.gen()));
    p.select(5);
    ASSERT_TRUE(p.page().can_paste(*copied));
    p.page().paste(*copied);
    EXPECT_EQ(p.text("formula"), L"i3*2");
    // The paste has changed the page only; the model takes it when channel 0 is selected.
    EXPECT_EQ(dev.calcs()[5].formula().text(), L"");
    p.select(0);
    EXPECT_EQ(dev.calcs()[5].formula().text(), L"i3*2");
    // The pasted channel keeps the number of the place it went to, 5, and not the 3 it was copied
    // from.
    EXPECT_EQ(dev.calcs()[5].num(), 5u);
}

// A time program's record holds the set points the page shows only for a formula: shown and left,
// the channel keeps them as held, off or on.
TEST(korda42ntm_calcs_page, a_time_program_keeps_the_set_points_it_does_not_show)
{
    using lim = ::kit::family42::limit_definition;
    korda42ntm dev;
    calc_input& c = dev.calcs()[0];
    c.set_type(calc_type_definition::task);
    // The value has five decimals, so a trip through a rounded text would change its bytes and
    // show in the comparison, even though the set point is off.
    c.set_lim(lim::LL, ::kit::limit(false, 100.53126f));
    c.set_lim(lim::H, ::kit::limit(true, 7.5f));
    c.set_lim_change(true);
    // The record and the document are taken before the page exists, to be compared with those
    // after the channel was shown and left.
    bytes held(calc_input::RECORD_SIZE, 0);
    c.pack(held.data(), ::korda42ntm::v1_2);
    const std::string saved = document(dev);
    calcs_page p(dev);
    p.select(0);
    // Showing a channel must not count as an edit.
    EXPECT_FALSE(p.page().is_modified());
    p.select(1);
    bytes now(calc_input::RECORD_SIZE, 0);
    dev.calcs()[0].pack(now.data(), ::korda42ntm::v1_2);
    // LL off and H on in byte 11 (bits 4 + kind), LL's value in bytes 28..31.
    EXPECT_EQ(now[11] & 0xF0, 0x20);
    EXPECT_EQ(bytes(now.begin() + 28, now.begin() + 32), bytes(held.begin() + 28, held.begin() + 32));
    // The two checks above point to the likely places; this one covers the whole record.
    EXPECT_EQ(now, held);
    EXPECT_EQ(document(dev), saved);
}

} // namespace

} // namespace calcs_page_test
} // namespace k42_test
