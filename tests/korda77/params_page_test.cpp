/*
 * Drives the modification page through its controls, as a user would, and compares what the page
 * then offers or shows with what the device object and its serialized document hold. Edits arrive
 * by different routes: board counts and the version act on the device at once, while the page as a
 * whole is written by a commit, either explicit or made by leaving the tab. Several tests
 * therefore commit before they compare documents. The last test takes the modification from a
 * simulated controller instead of from the user.
 */
#include "page_fixture.hpp"
#include "params_editor.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77_test {
namespace params_page_test {

namespace {

using ::korda77::params_editor;

struct params_page : page_driver {
    explicit params_page(korda77& d) : page_driver(d, "params") {}

    params_editor& page() const { return w.page<params_editor>("params"); }
    // Slots count from 0 in the order of the dropdowns inside the named group, so slot("outs", 1)
    // is the second one.
    hl::element slot(const std::string& set, unsigned i) const
    {
        return find("[name='" + set + "']").find_all("widget[type='select-dropdown']").at(i);
    }
    // The values of the options a user can choose.
    static std::vector<int> offered(const hl::element& select)
    {
        std::vector<int> values;
        // Each option that gets this far needs a numeric value attribute, since std::stoi throws
        // on anything else and ends the test.
        for (const hl::element& o : select.find_all("option"))
            if (!o.has_attribute("disabled"))
                values.push_back(std::stoi(o.get_attribute("value")));
        return values;
    }
    // Keeps the disabled options that offered() drops, so a test can tell an option that is gone
    // from one that is shown but cannot be chosen.
    static std::vector<int> listed(const hl::element& select)
    {
        std::vector<int> values;
        for (const hl::element& o : select.find_all("option"))
            values.push_back(std::stoi(o.get_attribute("value")));
        return values;
    }
    // Enters the value as user input through the view, so the page reacts to it and the outputs in
    // the device may change before any commit.
    void version(const wchar_t* v) const { view().user_value(find("#ver_po"), hl::value(v)); }
    std::wstring designation() const { return find("#mod_str").text(); }
    std::wstring outputs() const { return find("#outs_info").text(); }
};

TEST(korda77_editor, a_new_window_shows_five_tabs_and_the_modification_page)
{
    korda77 dev;
    editor_window w(dev);
    const hl::element strip = w.root().find_first(".tabs > .strip");
    ASSERT_EQ(strip.children_count(), 5u);
    const wchar_t* captions[] = {L"Модификация", L"Входы", L"Выходы", L"Таймеры", L"Общие"};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(strip.child(i).text(), captions[i]) << i;
    EXPECT_EQ(w.frame().current_page(), w.frame().pages()[0].get());
    EXPECT_EQ(w.page_root("params").find_first("#mod_str").text(), dev.mod().str());
}

TEST(korda77_editor, a_refresh_refreshes_every_page_and_navigation_opens_the_page_of_a_record)
{
    korda77 dev;
    editor_window w(dev);
    // Changed on the device directly, with the first tab open, so the timers page can learn of it
    // only through the refresh.
    dev.timers()[3].set_enabled(true);
    w.ed->refresh();
    EXPECT_TRUE(w.page_root("timers").find_first(".nav option[value='3']").has_attribute("active"))
        << "the timers page is refreshed while its tab is closed";

    unit::validator v(dev);
    // The record points at the timer itself, and that pointer leads to the page. The two 3s are
    // unrelated: timers()[3] is the fourth timer, pages()[3] the fourth tab, Таймеры.
    v.add(unit::validator::record(unit::validator::record::error, L"", &dev.timers()[3], 1));
    ASSERT_TRUE(w.ed->navigate(*v.begin()));
    EXPECT_EQ(w.frame().current_page(), w.frame().pages()[3].get());
    EXPECT_TRUE(w.page_root("timers").find_first("[name='chnum']").get_state(hl::STATE_FOCUS));

    unit::validator none(dev);
    // A record that points at the modification is not navigable: navigate() returns false and the
    // timers page stays open.
    none.add(unit::validator::record(unit::validator::record::error, L"", &dev.mod(), 1));
    EXPECT_FALSE(w.ed->navigate(*none.begin()));
    EXPECT_EQ(w.frame().current_page(), w.frame().pages()[3].get());
}

TEST(korda77_params_page, the_case_decides_the_board_counts_and_the_output_modules)
{
    const struct {
        int case_type, ex, us;
        // In these rows the two board counts share a limit, 4 for case type 0 and 2 for case type
        // 1. With one us_board, ex_board thus ends at 3 or 1, and only then may it be 0. int_dsc
        // follows the total: one board leaves just 0, two allow up to 2, three up to 1.
        std::vector<int> ex_offered, dsc_offered;
        bool outs_23;
    } cases[] = {
        {0, 2, 0, {1, 2, 3, 4}, {0, 1, 2}, true}, {0, 2, 1, {0, 1, 2, 3}, {0, 1}, true},
        {0, 1, 0, {1, 2, 3, 4}, {0}, true},       {1, 1, 1, {0, 1}, {0, 1, 2}, false},
        {1, 2, 0, {1, 2}, {0, 1, 2}, false},
    };
    for (const auto& c : cases) {
        korda77 dev;
        // A new device has formulas on inputs 12 to 23, so without this the third row, which goes
        // down to one board, would raise the question about removing them.
        dev.outs().clear_inputs_12_23();
        params_page p(dev);
        // The order matters in the fourth row: the default two ex_board boards already fill case
        // type 1, so ex_board has to fall to 1 before us_board can become 1.
        p.choose("case_type", c.case_type);
        p.choose("ex_board", c.ex);
        p.choose("us_board", c.us);
        EXPECT_EQ(p.offered(p.named("ex_board")), c.ex_offered) << c.case_type << c.ex << c.us;
        EXPECT_EQ(p.offered(p.named("int_dsc")), c.dsc_offered) << c.case_type << c.ex << c.us;
        EXPECT_TRUE(p.disabled(p.slot("outs", 0)));
        for (unsigned i : {2u, 3u}) {
            EXPECT_EQ(!p.disabled(p.slot("outs", i)), c.outs_23) << c.case_type << " №" << i;
            // Being disabled is not enough: a slot the case lacks must also read 0, or its module
            // would still count.
            if (!c.outs_23) {
                EXPECT_EQ(int_of(p.slot("outs", i)), 0);
            }
        }
        EXPECT_EQ(dev.mod().ex_boards(), unsigned(c.ex)) << "a board count reaches the device at once";
        EXPECT_EQ(dev.mod().us_boards(), unsigned(c.us));
    }
}

TEST(korda77_params_page, one_own_board_forces_no_discrete_board_and_both_zero_cannot_be_reached)
{
    korda77 dev;
    dev.outs().clear_inputs_12_23();
    params_page p(dev);
    p.choose("ex_board", 2);
    // A value that the next step makes impossible: with a single board int_dsc can only be 0, so
    // the page has to reset it and not merely disable the option.
    p.choose("int_dsc", 1);
    p.choose("ex_board", 1);
    EXPECT_EQ(int_of(p.named("int_dsc")), 0);
    p.choose("us_board", 0);
    // The state is now ex_board 1, us_board 0. Taking ex_board to 0 would leave no board, so that
    // option is closed, while us_board may stay 0 because ex_board is 1.
    const auto us = p.offered(p.named("us_board"));
    const auto ex = p.offered(p.named("ex_board"));
    EXPECT_EQ(std::count(ex.begin(), ex.end(), 0), 0) << "the other count is 0 and there is no discrete board";
    EXPECT_EQ(std::count(us.begin(), us.end(), 0), 1);
}

TEST(korda77_params_page, one_board_left_asks_before_formulas_lose_inputs_12_to_23)
{
    korda77 dev;
    // The question appears only when there is something to lose, so the test rests on the default
    // formulas using these inputs.
    ASSERT_TRUE(dev.outs().uses_inputs_12_23());
    params_page p(dev);
    const auto cancelled = answer_boxes([&p] { p.choose("ex_board", 1); }, {platform::win::IDCANCEL});
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0], L"Предупреждение: Удалить из формул несуществующие каналы?");
    // Cancelling has to undo the choice on both sides: the control returns to 2, and the device
    // keeps its boards and formulas.
    EXPECT_EQ(int_of(p.named("ex_board")), 2);
    EXPECT_EQ(dev.mod().ex_boards(), 2u);
    EXPECT_TRUE(dev.outs().uses_inputs_12_23());

    answer_boxes([&p] { p.choose("ex_board", 1); }, {platform::win::IDOK});
    EXPECT_EQ(dev.mod().ex_boards(), 1u);
    EXPECT_FALSE(dev.outs().uses_inputs_12_23());
    // Inputs 12 to 23 belong to the second board, index 1, which is now empty.
    EXPECT_EQ(dev.inps()[1].size(), 0u);
}

// The case type or the extension board changed and chosen back, directly or over each other: the
// outputs' terms and algorithms on the inputs that went come back, the document as it was;
// meanwhile a save holds what the new modification keeps, and the document opened from it is the
// one in the window. An output the user changes meanwhile keeps the user's.
TEST(korda77_params_page, a_case_or_board_chosen_back_gives_back_the_outputs_formulas)
{
    const auto with_terms = [](korda77& d) {
        // The index of the first such output depends on the case, so it is computed from the
        // device's current case and not kept as a constant.
        const unsigned w = outputs::pure_outs_start(d.mod().case_kind());
        // Labels count from 1, so Вход 13 is input 12, the first one lost when a single board is
        // left, while Вход 02 stays. The formula is therefore cut only in part, and giving it back
        // means restoring the lost terms among the kept ones.
        d.outs()[w].set_fml(
            parse_out_formula(L"(Вход 13 или Вход 02) или (Вход 14)", formula_type(formula_type_definition::e)), 0);
        d.outs()[w].set_posit(L"Насос");
        d.outs()[w + 1].set_algo(true, 0);
        // The algorithm is edited in a local object and has to be written back with set_alg.
        out_algo a = d.outs()[w + 1].alg(0);
        a.set_str(L"Алг РЕЗ(Вход 15 или Вход 01)");
        d.outs()[w + 1].set_alg(a, 0);
    };
    struct step {
        const char* field;
        int value;
        bool asks;
    };
    // The third walk undoes its changes in the order they were made, not in reverse, so restoring
    // cannot work as a plain stack of undo steps. Its board change asks nothing because case type
    // 1 is already chosen by then.
    const std::vector<step> walks[] = {
        {{"case_type", 1, false}, {"case_type", 0, false}},
        {{"ex_board", 1, true}, {"ex_board", 2, false}},
        {{"case_type", 1, false}, {"ex_board", 1, false}, {"case_type", 0, false}, {"ex_board", 2, false}},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.size());
        korda77 dev;
        with_terms(dev);
        const std::string before = document(dev);
        params_page p(dev);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            const step& s = walk[i];
            SCOPED_TRACE(std::string(s.field) + " " + std::to_string(s.value));
            const auto boxes = answer_boxes(
                [&] {
                    p.choose(s.field, s.value);
                    // Committed inside the action, so a box raised by the commit is counted as
                    // well as one raised by the choice.
                    p.w.ed->commit();
                },
                s.asks ? std::vector<int>{platform::win::IDOK} : std::vector<int>{});
            EXPECT_EQ(boxes.size(), s.asks ? 1u : 0u);
            if (i + 1 == walk.size())
                break;
            const std::string changed = document(dev);
            // Guards the final comparison, which would also pass if the steps had changed nothing.
            EXPECT_NE(changed, before);
            korda77 reopened;
            load_document(reopened, changed);
            EXPECT_EQ(document(reopened), changed);
        }
        EXPECT_EQ(document(dev), before);
    }
    korda77 dev;
    with_terms(dev);
    params_page p(dev);
    const auto choose = [&p](int case_type) {
        p.choose("case_type", case_type);
        p.w.ed->commit();
    };
    choose(1);
    // The user's edit between the two case changes. The start index is computed again because the
    // case is now 1.
    dev.outs()[outputs::pure_outs_start(dev.mod().case_kind())].set_posit(L"Клапан");
    const std::string mine = document(dev);
    choose(0);
    korda77 fresh;
    // After that edit, case type 0 no longer brings back what with_terms wrote: the document
    // equals a new device's. Choosing case type 1 again returns the edited one.
    EXPECT_EQ(document(dev), document(fresh));
    choose(1);
    EXPECT_EQ(document(dev), mine);
}

// Chosen back, 3.05 gives the permanent stops back, the document as it was.
TEST(korda77_params_page, a_version_below_3_05_turns_permanent_stops_into_impulses)
{
    for (const auto& [version, kept] : {std::pair{L"3D", false}, std::pair{L"4E", true}}) {
        korda77 dev;
        const unsigned w = outputs::pure_outs_start(dev.mod().case_kind());
        dev.outs()[w].set_stop(stop_type(stop_type_definition::permanent));
        const std::string before = document(dev);
        params_page p(dev);
        p.version(version);
        // Checked before any commit: the version acts on the outputs as soon as it is chosen.
        EXPECT_EQ(dev.outs()[w].stop().value() == stop_type_definition::permanent, kept) << version;
        // Both rows now pass through a low version and return to 4E. The 3D row meets two low
        // versions in succession, and the second must not overwrite what the first one saved.
        p.version(L"3C");
        p.version(L"4E");
        p.w.ed->commit();
        EXPECT_EQ(document(dev), before) << version;
    }
}

// A firmware below 3.05 takes the permanent stops; a case or a board changed then and chosen back
// gives the outputs back as that firmware left them, and 3.05 chosen again gives back the rest.
TEST(korda77_params_page, a_case_or_board_chosen_back_after_a_firmware_change_gives_back_what_each_took)
{
    korda77 dev;
    const unsigned w = outputs::pure_outs_start(dev.mod().case_kind());
    dev.outs()[w].set_stop(stop_type(stop_type_definition::permanent));
    dev.outs()[w].set_fml(
        parse_out_formula(L"(Вход 13 или Вход 02) или (Вход 14)", formula_type(formula_type_definition::e)), 0);
    const std::string before = document(dev);
    params_page p(dev);
    p.version(L"3D");
    // The middle state: the permanent stop is gone but the formula is whole. It is what the case
    // and board changes must return to, without bringing the stop back early.
    const std::string at_3d = document(dev);
    ASSERT_NE(at_3d, before);
    const auto choose = [&p](const char* field, int value, std::vector<int> answers) {
        answer_boxes(
            [&] {
                p.choose(field, value);
                p.w.ed->commit();
            },
            std::move(answers));
    };
    choose("case_type", 1, {});
    choose("case_type", 0, {});
    EXPECT_EQ(document(dev), at_3d) << "the case chosen back";
    // Only this step asks, since it leaves one board while the formula still uses inputs 13 and
    // 14.
    choose("ex_board", 1, {platform::win::IDOK});
    choose("ex_board", 2, {});
    EXPECT_EQ(document(dev), at_3d) << "the board chosen back";
    p.version(L"4E");
    p.w.ed->commit();
    EXPECT_EQ(document(dev), before);
}

TEST(korda77_params_page, a_module_change_retitles_the_document_and_keeps_its_file)
{
    const struct {
        std::wstring before, tail;
    } rows[] = {
        {L"КОРДА-77.20-000 - /home/u/plant.oxf", L" - /home/u/plant.oxf"},
        {L"КОРДА-77.20-000 - /home/u/котёл - 2", L" - /home/u/котёл - 2"},
        {L"КОРДА-77.20-000", L""},
    };
    for (const auto& r : rows) {
        korda77 dev;
        platform::win::window frame;
        frame.create(nullptr, r.before);
        {
            // The inner block ends the editor window before frame.destroy(), because the editor
            // was given a pointer to that frame.
            editor_window w(dev, &frame);
            const hl::element out1 = w.page_root("params").find_first("[name='outs']").find_all("widget").at(1);
            // Module 3 in the second slot becomes the first digit after the dash, turning 20-000
            // into 20-300.
            w.view().user_value(out1, hl::value(3));
            EXPECT_EQ(frame.text(), L"КОРДА-77.20-300" + r.tail);
        }
        frame.destroy();
    }
}

TEST(korda77_params_page, the_cabinet_mount_needs_a_new_version_and_the_wide_case)
{
    const struct {
        const wchar_t* version;
        int case_type;
        bool allowed;
    } cases[] = {
        {L"4E", 0, true}, {L"3D", 0, true}, {L"3C", 0, false}, {L"3A", 0, false}, {L"4E", 1, false},
    };
    for (const auto& c : cases) {
        korda77 dev;
        params_page p(dev);
        // Chosen while it is still allowed, so the version or case that follows has to reset the
        // mount to 0 and not only close the option. The boundary lies between 3C and 3D.
        p.choose("mount", 1);
        p.version(c.version);
        p.choose("case_type", c.case_type);
        const auto mounts = p.offered(p.named("mount"));
        EXPECT_EQ(std::count(mounts.begin(), mounts.end(), 1) == 1, c.allowed) << c.version << c.case_type;
        EXPECT_EQ(int_of(p.named("mount")), c.allowed ? 1 : 0) << c.version << c.case_type;
    }
}

TEST(korda77_params_page, the_external_input_modules_by_version_and_the_wide_discrete_module)
{
    korda77 dev;
    params_page p(dev);
    // Looks the slot up at each call, so no element handle is held across changes to the page.
    auto ext = [&p](unsigned i) { return p.slot("ext_k83", i); };
    const auto second = p.listed(ext(1));
    EXPECT_EQ(std::count(second.begin(), second.end(), 1), 0) << "№1 never offers the 12-input module";
    p.choose(ext(0), 44);
    p.version(L"3A");
    // Uses listed(), not offered(): below the needed version 44 and 48 must be absent, not just
    // disabled, and the 44 already chosen falls back to 0.
    for (unsigned i = 0; i < 3; ++i) {
        const auto l = p.listed(ext(i));
        EXPECT_EQ(std::count(l.begin(), l.end(), 44) + std::count(l.begin(), l.end(), 48), 0) << i;
    }
    EXPECT_EQ(int_of(ext(0)), 0);
    p.version(L"4E");
    p.choose(ext(1), 9);
    // Value 1 in the third slot takes over the second: its 9 is reset to 0 and nothing else can be
    // chosen there until the third slot is 0 again.
    p.choose(ext(2), 1);
    EXPECT_EQ(int_of(ext(1)), 0);
    EXPECT_EQ(p.offered(ext(1)), std::vector<int>{0});
    p.choose(ext(2), 0);
    EXPECT_GT(p.offered(ext(1)).size(), 1u);
}

TEST(korda77_params_page, the_outputs_total_and_the_locked_tab)
{
    korda77 dev;
    params_page p(dev);
    EXPECT_EQ(p.outputs(), L"Количество выходов: 5 из 45");
    EXPECT_EQ(p.find("#outs_info").get_attribute("color"), L"black");
    // 5 + 3 × 10 own, then 10 outside: 45.
    for (unsigned i : {1u, 2u, 3u})
        p.choose(p.slot("outs", i), 3);
    p.choose(p.slot("ext_k84", 0), 3);
    EXPECT_EQ(p.outputs(), L"Количество выходов: 45 из 45");
    EXPECT_FALSE(p.root().has_attribute("locked"));
    // One more module passes 45 at its end: the error is the validation's only when more follow.
    p.choose(p.slot("ext_k84", 1), 1);
    EXPECT_EQ(p.outputs(), L"Количество выходов превышено!");
    EXPECT_EQ(p.find("#outs_info").get_attribute("color"), L"red");
    EXPECT_FALSE(p.root().has_attribute("locked"));
    p.choose(p.slot("ext_k84", 2), 1);
    EXPECT_TRUE(p.root().has_attribute("locked"));

    const modif before = dev.mod();
    const std::wstring shown = message_of([&p] { p.w.show("inputs"); });
    EXPECT_EQ(shown, L"Количество выходов превышено!");
    EXPECT_EQ(p.w.frame().current_page(), p.w.frame().pages()[0].get()) << "the tab is not left";
    // A refused tab change must not commit either, so the device still has the modification it had
    // before the attempt.
    EXPECT_TRUE(dev.mod() == before);

    // Returns to the state with one module past the limit, which showed the red message without
    // locking the page, so the tab can be left and the commit takes that module along.
    p.choose(p.slot("ext_k84", 2), 0);
    p.w.show("inputs");
    EXPECT_EQ(p.w.frame().current_page(), p.w.frame().pages()[1].get());
    EXPECT_EQ(dev.mod().ext_out(1), 1u) << "leaving the tab commits the page";
}

TEST(korda77_params_page, reading_changes_nothing_and_read_only_shows_the_report)
{
    korda77 dev;
    params_page p(dev);
    p.choose(p.slot("outs", 1), 2);
    const modif before = dev.mod();
    EXPECT_TRUE(p.page().is_modified());
    // read() builds a modification from the controls and leaves the device alone. The designation
    // on the page follows this value, with module 2 in slot 1, before it is committed.
    const modif m = p.page().read();
    EXPECT_EQ(m.int_out(1), 2u);
    EXPECT_TRUE(dev.mod() == before);
    EXPECT_EQ(p.designation(), m.str());

    p.w.ed->set_readonly(true);
    p.w.ed->refresh();
    EXPECT_EQ(p.find(".editor").get_style_attribute("display"), L"none");
    EXPECT_EQ(p.find(".view").get_style_attribute("display"), L"block");
}

// Reading the modification from the simulated controller on a pseudo-terminal.
class read_modification : public wintest::loop_test {
protected:
    sim::controller ctl;
    // Built from ctl, so it must be declared after it; members are destroyed in reverse order, and
    // the server goes first.
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda77 dev;

    void SetUp() override { page_checks::use_simulator(dev, srv); }
};

TEST_F(read_modification, a_one_board_controller_takes_inputs_12_to_23_out_of_the_formulas)
{
    ASSERT_TRUE(dev.outs().uses_inputs_12_23());
    // A copy of the device's modification with one board, loaded into the controller only. The
    // device still has two boards until the page reads the controller.
    modif one = dev.mod();
    one.set_ex_boards(1);
    ctl.set_mod(one.raw());
    params_page p(dev);
    p.click(p.find("#read_mod"));
    EXPECT_TRUE(dev.mod() == one);
    EXPECT_EQ(p.designation(), one.str());
    EXPECT_FALSE(dev.outs().uses_inputs_12_23());
    // Output 12 used Вход 13, which is input 12 and now gone, so both of its terms become 0.
    // Output 11 uses Вход 12, the last input of the remaining board, and keeps its formula.
    EXPECT_EQ(utf8(dev.outs()[12].fml(0).str()), "(0) или (0)");
    EXPECT_EQ(utf8(dev.outs()[11].fml(0).str()), "(Вход 12) или (Вход 12)");
    EXPECT_EQ(records(dev), std::vector<std::string>{});
}

} // namespace

} // namespace params_page_test
} // namespace k77_test
