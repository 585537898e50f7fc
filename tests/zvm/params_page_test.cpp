// The editor window of a ЗВМ-12/24 document and its page "Модификация".
#include "zvm/zvm_settings_pages.hpp"
#include "page_fixture.hpp"
#include "kit/page_checks.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zvm_test {
namespace params_page_test {

namespace {

using zvm::zvm_params_editor;

struct params_page : page_driver {
    explicit params_page(zvm2& d) : page_driver(d, "params") {}

    zvm_params_editor& editor() const { return page<zvm_params_editor>(); }
    std::wstring designation() const { return find("#mod_str").text(); }
    // Finds a radio by its group and value together, since both groups use the values 0, 1 and 2.
    hl::element radio(const char* group, int value) const
    {
        return find(std::string("fieldset[name='") + group + "'] [type='radio'][value='" + std::to_string(value)
                    + "']");
    }
    bool checked(const char* group, int value) const { return ::kit::control_value(radio(group, value)).get(false); }
};

TEST(zvm_editor, a_new_window_opens_on_the_modification_page_with_six_tabs)
{
    zvm2 dev;
    editor_window w(dev);
    const hl::element strip = w.root().find_first(".tabs > .strip");
    ASSERT_EQ(strip.children_count(), zvm::zvm_tabs.size());
    const wchar_t* captions[] = {L"Модификация",       L"Входы",          L"Выходы",
                                 L"Сетевые параметры", L"Внешние каналы", L"Общие"};
    for (unsigned i = 0; i < strip.children_count(); ++i)
        EXPECT_EQ(strip.child(i).text(), captions[i]);
    // The window has to start on the first page of the frame, with no tab chosen by the test.
    EXPECT_EQ(w.frame().current_page(), w.frame().pages()[0].get());
    EXPECT_EQ(w.page_root("params").find_first("#mod_str").text(), L"ЗВМ-12Б.Ж-1");
}

TEST(zvm_params_page, the_radios_show_a_designation_and_the_unit_changes_on_commit)
{
    // Each row differs from a new unit, which has type 0 and one board, so each leaves something
    // to commit.
    const struct {
        int type, count;
        const wchar_t* designation;
        unsigned inputs;
    } rows[] = {
        {0, 0, L"ЗВМ-12Б.Ж-0", 0},
        {1, 2, L"ЗВМ-24Б.Ж-2", 24},
        {2, 1, L"ЗВМ-12Б.Ж-1-Ф", 12},
        {2, 2, L"ЗВМ-12Б.Ж-2-Ф", 24},
    };
    for (const auto& r : rows) {
        // The trace number reads as type then count: the row with type 2 and one board shows as
        // 21.
        SCOPED_TRACE(r.type * 10 + r.count);
        zvm2 dev;
        params_page p(dev);
        p.click(p.radio("zvm_type", r.type));
        p.click(p.radio("inp_count", r.count));
        EXPECT_EQ(p.designation(), r.designation);
        EXPECT_EQ(dev.mod().str(), L"ЗВМ-12Б.Ж-1") << "the unit changes only on commit";
        EXPECT_EQ(p.editor().is_modified(), !(r.type == 0 && r.count == 1));
        // Showing another tab commits the page being left; until then the choice lives in the
        // radios alone.
        p.w.show("general");
        EXPECT_EQ(dev.mod().lamp_type(), unsigned(r.type));
        EXPECT_EQ(dev.mod().inp_boards(), unsigned(r.count));
        EXPECT_EQ(dev.inps().size(), r.inputs);
        // Coming back shows the committed unit, so the same radios are checked and the page no
        // longer counts as modified.
        p.w.show("params");
        EXPECT_TRUE(p.checked("zvm_type", r.type));
        EXPECT_TRUE(p.checked("inp_count", r.count));
        EXPECT_FALSE(p.editor().is_modified());
    }
}

// Boards 2 → 0 → 2 or 2 → 1 → 2, and 24 lamps → 12 → 24, on the page: the document comes back as
// it was, the lamps and the sound holding the user's switches and formulas; meanwhile a save holds
// what the change left, and the document opened from it is the one in the window.
TEST(zvm_params_page, a_setting_chosen_back_gives_back_what_it_took)
{
    using ft = zvm::zvm_formula_type_definition;
    const auto formula = [](const wchar_t* text, ft::value_type type) {
        zvm_formula f(zvm::zvm_triggers);
        f.set_type(type);
        f.set_str(text);
        return f;
    };
    // One board gives 12 inputs. The formula of outs()[5] names inputs 6 and 7 and survives on one
    // board, while outs()[20] names 21 and 23 and the sound names 24, so the question lists two
    // outputs for one board and three for none. The lamp type leaves the inputs alone and asks
    // nothing.
    const struct {
        const char* group;
        int to, back;
        // The question the change asks first.
        const wchar_t* asked;
    } rows[] = {{"inp_count", 0, 2,
                 L"Предупреждение: В формулах выходов «Лампа А6», «Лампа В5», «Звук» заданы входы, которых нет в "
                 L"новой модификации. Эти формулы будут заменены формулами по умолчанию, продолжить?"},
                {"inp_count", 1, 2,
                 L"Предупреждение: В формулах выходов «Лампа В5», «Звук» заданы входы, которых нет в новой "
                 L"модификации. Эти формулы будут заменены формулами по умолчанию, продолжить?"},
                {"zvm_type", 0, 1, nullptr}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.group) + " " + std::to_string(r.to));
        zvm2 dev;
        dev.set_mod(modif_of(1, 2));
        // Switches and formulas are set on both sides of index 12, so that dropping from 24 lamps
        // to 12 has user settings to take away as well as some to leave.
        dev.outs()[4].set_enabled(false);
        dev.outs()[5].set_fml(formula(L"(Вход 6 л Вход 7) и (Вход 6)", ft::b));
        dev.outs()[19].set_enabled(false);
        dev.outs()[20].set_fml(formula(L"(Вход 21 л Вход 23) и (Вход 21)", ft::b));
        dev.outs()[24].set_fml(formula(L"(Вход 1 л Вход 24) и (Вход 3)", ft::c));
        const std::string before = sim::document(dev);
        params_page p(dev);
        // The click is run inside answer_boxes because the question comes up during it. A row
        // without a question passes no answers and expects no texts back.
        const auto asked =
            page_checks::answer_boxes([&] { p.click(p.radio(r.group, r.to)); },
                                      r.asked ? std::vector<int>{platform::win::IDOK} : std::vector<int>{});
        EXPECT_EQ(asked, r.asked ? std::vector<std::wstring>{r.asked} : std::vector<std::wstring>{});
        p.w.show("general");
        // The document is taken after the commit and must differ from the first one; otherwise the
        // return to it below would prove nothing.
        const std::string lowered = sim::document(dev);
        EXPECT_NE(lowered, before);
        zvm2 reopened;
        // Loading the lowered document into a fresh unit and writing it again must give the same
        // text, so the save holds nothing that only the open window knows.
        sim::load_document(reopened, lowered);
        EXPECT_EQ(sim::document(reopened), lowered);
        p.w.show("params");
        // The setting is chosen back after a commit and a second visit to the page, so what was
        // taken has to outlast both.
        p.click(p.radio(r.group, r.back));
        p.w.show("general");
        EXPECT_EQ(sim::document(dev), before);
    }
}

// Fewer boards asked about and cancelled: the count goes back on the page, and the unit keeps its
// boards and formulas. Formulas that follow the boards, or name only inputs that stay, ask nothing.
TEST(zvm_params_page, fewer_boards_that_replace_the_users_formulas_are_asked_about_first)
{
    zvm2 dev;
    dev.set_mod(modif_of(0, 2));
    zvm_formula f(zvm::zvm_triggers);
    // Two boards give 24 inputs and one gives 12: input 14 would be lost, so this formula has to
    // raise the question.
    f.set_str(L"(Вход 9) л (Вход 14)");
    dev.outs()[8].set_fml(f);
    const std::string before = sim::document(dev);
    params_page p(dev);
    const auto asked = page_checks::answer_boxes([&] { p.click(p.radio("inp_count", 1)); }, {platform::win::IDCANCEL});
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(p.checked("inp_count", 2));
    // After the cancel the page has to agree with the unit again, in its designation as well as in
    // its radio.
    EXPECT_EQ(p.designation(), dev.mod().str());
    p.w.show("general");
    EXPECT_EQ(sim::document(dev), before);

    // Input 12 is the last one of the first board. Both inputs now stay, so the same click asks
    // nothing and the formula comes through the commit unchanged.
    f.set_str(L"(Вход 9) л (Вход 12)");
    dev.outs()[8].set_fml(f);
    p.w.show("params");
    EXPECT_TRUE(page_checks::answer_boxes([&] { p.click(p.radio("inp_count", 1)); }, {}).empty());
    p.w.show("general");
    EXPECT_EQ(dev.mod().inp_boards(), 1u);
    EXPECT_TRUE(dev.outs()[8].fml() == f);
}

TEST(zvm_params_page, a_group_without_a_checked_radio_reads_as_its_first_value)
{
    zvm2 dev;
    // The unit starts from type 1 and two boards, so the zeros read below cannot come from its own
    // modification.
    dev.set_mod(modif_of(1, 2));
    params_page p(dev);
    // The values are cleared directly because a click can check a radio but not uncheck it.
    for (const char* group : {"zvm_type", "inp_count"})
        for (int v = 0; v < 3; ++v)
            p.view().user_value(p.radio(group, v), hl::value(false));
    const modif m = p.editor().read();
    EXPECT_EQ(m.lamp_type(), 0u);
    EXPECT_EQ(m.inp_boards(), 0u);
}

TEST(zvm_params_page, a_change_retitles_the_document_and_keeps_its_file)
{
    zvm2 dev;
    platform::win::window frame;
    frame.create(nullptr, L"ЗВМ-12Б.Ж-1 - /home/u/щит.oxf");
    {
        // The inner scope ends the editor window before the frame it was given is destroyed.
        editor_window w(dev, &frame);
        w.view().click(w.page_root("params").find_first("fieldset[name='zvm_type'] [value='1']"));
        // The caption is read right after the click, with no other tab shown: the title does not
        // wait for a commit as the unit does. Only the designation in front changes, and the path
        // after it stays.
        EXPECT_EQ(frame.text(), L"ЗВМ-24Б.Ж-1 - /home/u/щит.oxf");
    }
    frame.destroy();
}

// Reading the modification from the simulated unit on a pseudo-terminal.
class read_modification : public wintest::loop_test {
protected:
    // The controller is declared before the server, which is built on it, and so also outlives it.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    zvm2 dev;

    void SetUp() override { page_checks::use_simulator(dev, srv); }
};

TEST_F(read_modification, the_units_modification_reaches_the_page_and_the_device_on_commit)
{
    const modif read = modif_of(2, 2);
    // The controller gets type 2 with two boards, unlike the new unit on the page in both
    // settings, so both radios have to move.
    ctl.set_mod(read.raw());
    params_page p(dev);
    p.click(p.find("#read_mod"));
    // A read has to leave the controller out of programming mode, whether it succeeds or, as in
    // the next test, is refused.
    EXPECT_FALSE(ctl.prog_mode());
    EXPECT_EQ(p.designation(), read.str());
    EXPECT_TRUE(p.checked("zvm_type", 2));
    EXPECT_TRUE(p.checked("inp_count", 2));
    EXPECT_TRUE(dev.mod() == modif()) << "the page holds it until it is committed";
    p.w.show("inputs");
    EXPECT_TRUE(dev.mod() == read);
    EXPECT_EQ(dev.inps().size(), 24u);
}

TEST_F(read_modification, another_kind_of_controller_leaves_the_page_as_it_was)
{
    ctl.set_mod({0x52, 0x01, 0x00, 0x41, 0x01, 0x00});
    params_page p(dev);
    // An uncommitted choice is made first, so a refused read that reset the page to the unit would
    // show: the page must keep type 1 while the unit still has its default.
    p.click(p.radio("zvm_type", 1));
    EXPECT_EQ(page_checks::message_of([&] { p.click(p.find("#read_mod")); }),
              L"Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера");
    EXPECT_FALSE(ctl.prog_mode());
    EXPECT_EQ(p.designation(), L"ЗВМ-24Б.Ж-1");
    EXPECT_TRUE(p.checked("zvm_type", 1));
    EXPECT_TRUE(dev.mod() == modif());
}

} // namespace

} // namespace params_page_test
} // namespace zvm_test
