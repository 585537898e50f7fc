// The editor window of a КОРДА-77.М document and its page "Модификация".
#include "korda77l/signal_params_editor.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace k77l_test {
namespace params_page_test {

namespace {

using ::korda77l::signal_params_editor;

// Opens the window on a given device and fixes the driver to the "params" page, so the tests name
// only its controls. The device is held by the caller and must outlive the page.
struct params_page : page_driver {
    explicit params_page(korda77l& d) : page_driver(d, "params") {}

    signal_params_editor& page() const { return w.page<signal_params_editor>("params"); }
    std::wstring designation() const { return find("#mod_str").text(); }
    // Finds the button by its value, which is the lamp type's number: radio(1) is the one for 24
    // elements.
    hl::element radio(int type) const
    {
        return find("[name='type'] [type='radio'][value='" + std::to_string(type) + "']");
    }
    bool inputs_tab_disabled() const { return disabled(w.tab("inputs")); }
};

TEST(korda77l_editor, a_new_window_opens_on_the_modification_page_with_its_tabs)
{
    korda77l dev;
    editor_window w(dev);
    const hl::element strip = w.root().find_first(".tabs > .strip");
    // An ASSERT, because the next lines index the strip's children.
    ASSERT_EQ(strip.children_count(), ::korda77l::page_tabs.size());
    EXPECT_EQ(strip.child(0).text(), L"Модификация");
    EXPECT_EQ(strip.child(1).text(), L"Входы");
    EXPECT_EQ(w.frame().current_page(), w.frame().pages()[0].get());
    EXPECT_EQ(w.page_root("params").find_first("#mod_str").text(), L"КОРДА-77.М-12-10");
    EXPECT_EQ(int_of(w.page_root("params").find_first("[name='ex_boards']")), 1);
    EXPECT_EQ(int_of(w.page_root("params").find_first("[name='us_boards']")), 0);
    // Only the shown page has been refreshed.
    EXPECT_EQ(w.page_root("inputs").find_first(".nav").children_count(), 0u);
}

// The group's shared markup also holds the valve controller's fields; none of them is left here.
TEST(korda77l_editor, the_shared_pages_hold_only_this_controllers_blocks)
{
    // Selectors in `gone` must match nothing and those in `kept` exactly one element. The
    // attribute match is exact, so "[name='ex_board']" does not find the field "ex_boards", which
    // stays.
    const struct {
        const char* tab;
        std::vector<std::string> gone, kept;
    } rows[] = {
        {"params",
         {"#ver", "[name='ex_board']", "[name='us_board']", "[name='case_type']"},
         {".hflow > widget[disabled]", "fieldset[name='type']", "[name='ex_boards']", "[name='us_boards']"}},
        {"outputs",
         {"[name='valve_pos']", "[name='term_open']", "[name='auto_mode']", "[name='local_mode']", "[name='invers']"},
         {"[name='unit'] [name='enabled']"}},
    };
    korda77l dev;
    editor_window w(dev);
    for (const auto& r : rows) {
        const hl::element page = w.page_root(r.tab);
        for (const std::string& s : r.gone)
            EXPECT_FALSE(page.find_first(s)) << r.tab << " " << s;
        for (const std::string& s : r.kept)
            EXPECT_EQ(page.find_all(s).size(), 1u) << r.tab << " " << s;
    }
    // One group for each of an output's three priorities.
    EXPECT_EQ(w.page_root("outputs").find_all("[name='prior_group']").size(), 3u);
    EXPECT_EQ(w.page_root("params").find_all("[name='ex_boards'] option").size(), 3u) << "0 to 2 boards";
    // What is left is what the profile names.
    for (const hl::element& b : w.root().find_all("[needs]")) {
        // The attribute is narrowed character by character to compare with the profile's names,
        // which works for ASCII names only.
        const std::wstring needs = b.get_attribute("needs");
        EXPECT_NE(std::find(::korda77l::page_blocks.begin(), ::korda77l::page_blocks.end(),
                            std::string(needs.begin(), needs.end())),
                  ::korda77l::page_blocks.end());
    }
}

// The firmware and the lamp types come from the module into the group's markup.
TEST(korda77l_params_page, shows_the_controllers_firmware_and_lamp_types)
{
    korda77l dev;
    editor_window w(dev);
    const hl::element page = w.page_root("params");
    EXPECT_EQ(utf8(page.find_first(".hflow > widget[disabled] caption").text()), "1.00, 2.00");
    const auto types = page.find_all("fieldset[name='type'] [type='radio']");
    // Checked by ASSERT before the two buttons are indexed. Their values, 0 and 1, are the numbers
    // the device keeps as its lamp type.
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(utf8(types[0].text()), "12 светодиодных элементов");
    EXPECT_EQ(types[0].get_attribute("value"), L"0");
    EXPECT_EQ(utf8(types[1].text()), "24 светодиодных элемента");
    EXPECT_EQ(types[1].get_attribute("value"), L"1");
}

TEST(korda77l_params_page, board_counts_keep_within_two_modules_and_reach_the_device_at_once)
{
    const struct {
        // Each list offers what the other leaves of two boards: with 1 and 1 both offer 0 and 1,
        // with 0 and 1 the first offers 0 and 1 and the second 0 to 2. Only 0 and 0 leaves no
        // inputs and so disables their tab.
        int ex, us;
        std::vector<int> ex_offered, us_offered;
        bool inputs_tab_disabled;
    } cases[] = {
        {2, 0, {0, 1, 2}, {0}, false},      {1, 1, {0, 1}, {0, 1}, false},    {0, 2, {0}, {0, 1, 2}, false},
        {0, 0, {0, 1, 2}, {0, 1, 2}, true}, {0, 1, {0, 1}, {0, 1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ex) + "+" + std::to_string(c.us));
        korda77l dev;
        params_page p(dev);
        // The order matters: a new document has one ex_boards, so us_boards can't offer 2 until
        // ex_boards is 0, as the case 0+2 needs.
        p.choose("us_boards", 0);
        p.choose("ex_boards", c.ex);
        p.choose("us_boards", c.us);
        EXPECT_EQ(offered(p.named("ex_boards")), c.ex_offered);
        EXPECT_EQ(offered(p.named("us_boards")), c.us_offered);
        // Read straight after the choice, with no refresh or save between, so the page must have
        // applied it by itself. Each board brings 12 inputs: 1+1 gives 24.
        EXPECT_EQ(dev.mod().ex_boards(), unsigned(c.ex));
        EXPECT_EQ(dev.mod().us_boards(), unsigned(c.us));
        EXPECT_EQ(dev.inps().size(), unsigned(c.ex + c.us) * 12);
        EXPECT_EQ(p.inputs_tab_disabled(), c.inputs_tab_disabled);
        EXPECT_EQ(p.designation(), dev.mod().str());
    }
}

// A board count changed and chosen back, directly or over another count: the sound's formula the
// user set comes back, the document as it was; meanwhile a save holds the formula built over the
// inputs there are, and the document opened from it is the one in the window. A formula the user
// sets meanwhile stays.
TEST(korda77l_params_page, a_board_count_chosen_back_gives_back_the_sounds_formula)
{
    // The sound is looked up at each call as the last output, and returned by reference so that
    // the caller can change the device's own formula.
    const auto sound = [](korda77l & d) -> auto&
    {
        return d.outs()[d.outs().size() - 1];
    };
    const auto formula = [](const wchar_t* text) {
        family77::signal_formula f;
        f.set_type(family77::formula_type_definition::c);
        f.set_str(text);
        return f;
    };
    // A new document starts with ex_boards 1 and us_boards 0, and `back` returns to that. The walk
    // {0, 2} passes through no inputs and then 24 before the return to 12.
    const struct {
        const char* field;
        std::vector<int> walk;
        int back;
    } rows[] = {{"ex_boards", {2}, 1}, {"ex_boards", {0, 2}, 1}, {"us_boards", {1}, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + std::to_string(r.walk.size()));
        korda77l dev;
        // Three inputs of twelve, so the user's formula differs from one built over all inputs. It
        // is set before the page opens and before the reference text is taken.
        sound(dev).set_fml(0, formula(L"(Вход 1 к Вход 2 к Вход 3)"));
        const std::string before = sim::document(dev);
        params_page p(dev);
        for (int n : r.walk) {
            p.choose(r.field, n);
            const std::string changed = sim::document(dev);
            EXPECT_NE(changed, before);
            // Opening the saved text and saving it again must give the same text, so what is saved
            // at each step stands by itself, without the formula the page holds back.
            korda77l reopened;
            sim::load_document(reopened, changed);
            EXPECT_EQ(sim::document(reopened), changed);
        }
        p.choose(r.field, r.back);
        EXPECT_EQ(sim::document(dev), before);
    }
    korda77l dev;
    params_page p(dev);
    p.choose("ex_boards", 2);
    // Inputs 13 and 14 exist only with two boards, so this formula can't stay when the count drops
    // to 12 inputs. It comes back with 24, and the return to 12 gives the document taken in
    // `built` once more: each count regains its own formula.
    sound(dev).set_fml(0, formula(L"(Вход 13 к Вход 14)"));
    p.choose("ex_boards", 1);
    const std::string built = sim::document(dev);
    p.choose("ex_boards", 2);
    EXPECT_TRUE(sound(dev).fml(0) == formula(L"(Вход 13 к Вход 14)")) << utf8(sound(dev).fml(0).str());
    p.choose("ex_boards", 1);
    EXPECT_EQ(sim::document(dev), built);
}

TEST(korda77l_params_page, the_lamp_type_sizes_the_outputs_and_names_the_controller)
{
    korda77l dev;
    params_page p(dev);
    p.click(p.radio(1));
    EXPECT_EQ(dev.mod().lamp_type(), 1u);
    // Lamp type 1 gives 24 lamps, so 25 outputs with the sound.
    EXPECT_EQ(dev.outs().size(), modif_of(1, 1, 0).lamp_count() + 1);
    EXPECT_EQ(p.designation(), modif_of(1, 1, 0).str());
    p.click(p.radio(0));
    EXPECT_EQ(dev.mod().lamp_type(), 0u);
    EXPECT_EQ(p.designation(), L"КОРДА-77.М-12-10");
}

TEST(korda77l_params_page, a_change_keeps_the_page_modified_until_the_next_refresh)
{
    korda77l dev;
    params_page p(dev);
    EXPECT_FALSE(p.page().is_modified());
    p.choose("us_boards", 1);
    // Kept to show that is_modified() is a plain question: asking it twice gives the same answer
    // and leaves the device's modification as it was.
    const modif held = dev.mod();
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_TRUE(p.page().is_modified()) << "asking twice";
    EXPECT_TRUE(dev.mod() == held) << "asking applies nothing";
    // The refresh makes the present modification, with us_boards 1, the one later changes are
    // measured against. From then on choosing 0, the value the document started with, counts as a
    // change, and choosing 1 again does not.
    p.w.ed->refresh();
    EXPECT_FALSE(p.page().is_modified());
    // Back to what the document held: nothing to save.
    p.choose("us_boards", 0);
    EXPECT_TRUE(p.page().is_modified());
    p.choose("us_boards", 1);
    EXPECT_FALSE(p.page().is_modified());
}

TEST(korda77l_params_page, a_pasted_modification_reaches_the_device_and_read_only_shows_the_report)
{
    korda77l dev;
    params_page p(dev);
    ASSERT_TRUE(p.page().can_copy());
    // The copy comes back through a base pointer, so the cast checks its type before the values
    // are compared.
    EXPECT_TRUE(*dynamic_cast<modif*>(p.page().copy().get()) == dev.mod());
    const modif pasted = modif_of(1, 0, 2);
    ASSERT_TRUE(p.page().can_paste(pasted));
    // Another unit of the same device is refused: the page takes a modification only.
    EXPECT_FALSE(p.page().can_paste(dev.inps()));
    p.page().paste(pasted);
    EXPECT_TRUE(dev.mod() == pasted);
    EXPECT_EQ(p.designation(), pasted.str());
    EXPECT_TRUE(p.find("[name='type'] [value='1']").get_state(hl::STATE_CHECKED));

    // Read-only shows after the refresh: the editing block is hidden and the report shown, with
    // the pasted designation in its heading.
    p.w.ed->set_readonly(true);
    p.w.ed->refresh();
    EXPECT_EQ(p.find(".editor").get_style_attribute("display"), L"none");
    EXPECT_EQ(p.find(".view").get_style_attribute("display"), L"block");
    EXPECT_NE(p.find(".view").find_first("h2").text().find(pasted.str()), std::wstring::npos);
}

TEST(korda77l_params_page, a_module_change_retitles_the_document_and_keeps_its_file)
{
    // Only the designation at the head of the title may change. The second row has " - " inside
    // its tail too, so cutting the title at the last separator would lose part of the path.
    const struct {
        std::wstring before, tail;
    } rows[] = {
        {L"КОРДА-77.М-12-10 - /home/u/plant.oxf", L" - /home/u/plant.oxf"},
        {L"КОРДА-77.М-12-10 - /home/u/котёл - 2", L" - /home/u/котёл - 2"},
        {L"КОРДА-77.М-12-10", L""},
    };
    for (const auto& r : rows) {
        korda77l dev;
        platform::win::window frame;
        frame.create(nullptr, r.before);
        {
            // The inner block closes the editor window before the frame it was given is destroyed.
            editor_window w(dev, &frame);
            w.view().user_value(w.page_root("params").find_first("[name='us_boards']"), hl::value(1));
            EXPECT_EQ(frame.text(), modif_of(0, 1, 1).str() + r.tail);
        }
        frame.destroy();
    }
}

// Reading the modification from the simulated controller on a pseudo-terminal.
class read_modification : public wintest::loop_test {
protected:
    // Declared before the server that is built on it: members are constructed in this order and
    // destroyed in reverse, so the controller exists for the server's whole life.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda77l dev;

    void SetUp() override { page_checks::use_simulator(dev, srv); }
};

TEST_F(read_modification, the_controllers_modification_reaches_the_device_and_the_page)
{
    const modif two = modif_of(1, 0, 2);
    // The controller holds 24 lamps and two us_boards, unlike the new document in each part, so
    // the matches below can come only from the read.
    ctl.set_mod(two.raw());
    params_page p(dev);
    p.click(p.find("#read_mod"));
    EXPECT_TRUE(dev.mod() == two);
    EXPECT_EQ(p.designation(), two.str());
    EXPECT_EQ(int_of(p.named("us_boards")), 2);
    EXPECT_EQ(dev.inps().size(), 24u);
}

TEST_F(read_modification, more_than_two_modules_are_refused_with_the_page_and_the_device_unchanged)
{
    // Two boards and one make three, past the limit of two. The message must come before anything
    // is applied: afterwards the device, the designation and the list still show the old values.
    ctl.set_mod(modif_of(1, 2, 1).raw());
    params_page p(dev);
    const modif before = dev.mod();
    EXPECT_EQ(message_of([&] { p.click(p.find("#read_mod")); }),
              L"Модификация: ошибка извлечения конфигурации. Недопустимая модификация");
    EXPECT_TRUE(dev.mod() == before);
    EXPECT_EQ(p.designation(), before.str());
    EXPECT_EQ(int_of(p.named("ex_boards")), 1);
}

} // namespace

} // namespace params_page_test
} // namespace k77l_test
