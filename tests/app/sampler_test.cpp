// The editor sampler in-process: each control and markup form of the editor pages driven by
// the input a user gives, and what the page holds after each step.
#include "sampler/sampler.hpp"

#include "platform/win/ui.hpp"

#include <gtest/gtest.h>

namespace sampler_test {

using namespace platform::win;
namespace hl = htmlayout;

namespace {

struct sampler_page : ::testing::Test {
    window doc;
    std::vector<std::string> lines;
    std::unique_ptr<sampler::editor> ed;
    hl::view* v = nullptr;

    void SetUp() override
    {
        doc.create(nullptr, L"Документ");
        doc.move({0, 0, 1200, 760});
        ed = std::make_unique<sampler::editor>(&doc, [this](const std::string& l) { lines.push_back(l); });
        v = ed->hwnd()->document();
    }
    void TearDown() override
    {
        ed.reset();
        doc.destroy();
        ui::get().process_messages(nullptr);
        EXPECT_TRUE(ui::get().windows().empty());
    }
    hl::element get(const std::string& selector) { return ed->root().find_first(selector); }
    void tab(const char* panel) { v->click(get(std::string(".strip > [panel='") + panel + "']")); }
    // The last line held about NAME ("held NAME ..."), empty when none.
    std::string held(const std::string& name)
    {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("held " + name + " ", 0) == 0)
                return it->substr(6 + name.size());
        return {};
    }
    void type_into(const std::string& selector, const std::wstring& text)
    {
        v->click(get(selector));
        v->type_text(text);
    }
};

TEST_F(sampler_page, fields_hold_what_the_user_gives)
{
    // A dropdown with a caption; a disabled option is not taken.
    v->click(get("[name='kind'] caption"));
    v->click(get("[name='kind'] option[value='1']"));
    EXPECT_EQ(held("kind"), "1 Токовый");
    v->click(get("[name='kind'] caption"));
    v->click(get("[name='kind'] option[value='2']"));
    EXPECT_EQ(get("[name='kind'] caption").text(), L"Токовый");
    // An editable dropdown takes typed text into its caption, at most maxlength characters.
    type_into("[name='meas'] caption", L"кПа/ч123");
    EXPECT_EQ(get("[name='meas'] caption").text(), L"кПа/ч1");
    v->click(get("[name='meas'] caption"));
    v->click(get("[name='meas'] option:nth-child(2)"));
    EXPECT_EQ(get("[name='meas'] caption").text(), L"кг/ч");
    // Escape closes the list and nothing more.
    v->click(get("[name='meas'] caption"));
    ASSERT_EQ(v->popup(), get("[name='meas'] popup"));
    v->press(hl::VK_ESCAPE);
    EXPECT_FALSE(v->popup());
    EXPECT_EQ(get("[name='meas'] caption").text(), L"кг/ч");
    // The IP field's groups are number fields inside it; the field holds the four numbers.
    type_into("[name='ip'] caption:nth-child(1)", L"192");
    type_into("[name='ip'] caption:nth-child(3)", L"1z68");
    EXPECT_EQ(held("ip"), "[192,168,0,0]");
    // The hex field: its buttons, the wheel and the arrow keys step within its limits.
    v->click(get("[name='addr'] button.plus"));
    EXPECT_EQ(held("addr"), "256");
    v->wheel(get("[name='addr'] caption"), false);
    v->wheel(get("[name='addr'] caption"), false);
    EXPECT_EQ(held("addr"), "254");
    v->click(get("[name='addr'] caption"));
    v->press(hl::VK_UP);
    EXPECT_EQ(held("addr"), "255");
    EXPECT_EQ(get("[name='addr'] caption").text(), L"00FF");
    // A real-number field under "myinput" refuses letters and is marked out of its range.
    type_into("[name='real']", L"x7");
    EXPECT_EQ(held("real"), "25,57");
    v->press('A', hl::CONTROL_KEY_PRESSED);
    v->type_text(L"123456");
    EXPECT_EQ(held("real"), "123456 invalid");
    v->press(hl::VK_BACK);
    EXPECT_EQ(held("real"), "12345");
    // The time field, the slider and the popup selector.
    type_into("[name='time']", L"123");
    EXPECT_NE(held("time"), "");
    EXPECT_NE(get("[name='time']").text(), L"0:00:00");
    v->set_focus(get("[name='level']"));
    v->press(hl::VK_RIGHT);
    EXPECT_EQ(held("level"), "5");
    EXPECT_EQ(get("#level_text").text(), L"5");
    v->click(get("[name='dir']"));
    ASSERT_EQ(v->popup(), get("#dir_menu"));
    v->choose(get("#dir_menu li[value='2']"));
    EXPECT_EQ(held("dir"), "2 обратное");
    EXPECT_FALSE(v->popup());
}

TEST_F(sampler_page, table_rows_are_added_removed_and_dragged)
{
    tab("tables");
    v->click(get("[name='add_row']"));
    v->click(get("[name='add_row']"));
    EXPECT_EQ(held("rows"), "a,b,c,n1,n2");
    v->click(get("#rows tr[value='b'] td"));
    EXPECT_TRUE(get("#rows tr[value='b']").get_state(hl::STATE_CURRENT));
    v->click(get("[name='del_row']"));
    EXPECT_EQ(held("rows"), "a,c,n1,n2");
    // A row dropped on the upper half of another goes before it; on the lower half after it.
    ASSERT_TRUE(v->drag(get("#rows tr[value='n2'] td"), get("#rows tr[value='a'] td"), {5, 2}));
    EXPECT_EQ(held("rows"), "n2,a,c,n1");
    ASSERT_TRUE(v->drag(get("#rows tr[value='a'] td"), get("#rows tr[value='n1'] td"), {5, 18}));
    EXPECT_EQ(held("rows"), "n2,c,n1,a");
    EXPECT_EQ(get("#rows").find_all(":drop-marker").size(), 0u);
    // Rows added after a drag are still rows of the same table.
    v->click(get("[name='add_row']"));
    EXPECT_EQ(held("rows"), "n2,c,n1,a,n3");
}

TEST_F(sampler_page, tree_and_check_lists)
{
    tab("lists");
    hl::element inputs = get("[name='tree'] > option[value='1']");
    EXPECT_FALSE(inputs.get_state(hl::STATE_EXPANDED));
    v->click(inputs);
    EXPECT_TRUE(inputs.get_state(hl::STATE_EXPANDED));
    EXPECT_EQ(held("tree"), "1");
    v->press(hl::VK_DOWN);
    EXPECT_EQ(held("tree"), "11");
    // A check list: a click turns the mark and makes the option current, which enables del1.
    EXPECT_FALSE(get("[name='del1']").enabled());
    v->click(get("[name='br1'] option[value='2']"));
    EXPECT_EQ(held("br1"), "1,2+*,3");
    EXPECT_TRUE(get("[name='del1']").enabled());
    v->press(hl::VK_DOWN);
    v->press(hl::VK_SPACE);
    EXPECT_EQ(held("br1"), "1,2+,3+*");
    v->click(get("[name='del1']"));
    EXPECT_EQ(held("br1"), "1,2+");
    EXPECT_FALSE(get("[name='del1']").enabled());
}

TEST_F(sampler_page, canvas_capture_focus_keys_wheel_and_context_menu)
{
    tab("plan");
    hl::element plan = get("#plan"), outside = get(".strip");
    v->set_element_box(outside.node_id(), {0, 0, 500, 20});
    v->set_element_box(plan.node_id(), {10, 50, 332, 252});
    v->mouse(plan, hl::MOUSE_DOWN, {10, 10});
    EXPECT_EQ(held("plan-focus"), "1");
    EXPECT_EQ(v->capture(), plan);
    // Captured: moves and the release outside the canvas still reach it, where they are on it.
    v->mouse(outside, hl::MOUSE_MOVE, {400, -5}, hl::MAIN_MOUSE_BUTTON);
    v->mouse(outside, hl::MOUSE_UP, {400, 5});
    EXPECT_EQ(held("plan"), "390,-45");
    EXPECT_FALSE(v->capture());
    v->press(hl::VK_LEFT);
    v->press(hl::VK_DOWN);
    EXPECT_EQ(held("plan"), "389,-44");
    v->press('C', hl::CONTROL_KEY_PRESSED);
    EXPECT_EQ(ui::get().clipboard_text(), L"plan 389,-44");
    v->press(hl::VK_DELETE);
    EXPECT_EQ(held("plan"), "none");
    v->wheel(plan, true);
    v->wheel(plan, true);
    v->wheel(plan, false);
    EXPECT_EQ(held("plan-zoom"), "2");
    v->context_click(plan, {30, 40});
    ASSERT_EQ(v->popup(), get("#plan_menu"));
    v->choose(get("#plan_center"));
    EXPECT_EQ(held("plan-menu"), "plan_center 161,101");
    EXPECT_FALSE(v->popup());
    ASSERT_NE(v->surface_of(plan), nullptr);
    // The canvas is the only stop its tab shows: Tab keeps the focus there, and the canvas hears
    // it go when the focus is taken away.
    v->press(hl::VK_TAB);
    EXPECT_EQ(held("plan-focus"), "1");
    EXPECT_EQ(v->focus_element(), plan);
    v->set_focus(hl::element());
    EXPECT_EQ(held("plan-focus"), "0");
}

// The dialog runs on the engine's dialog class: "myinput" fields, its caption from the title
// its init hook sets, OK enabled only after a valid sum, Enter and Escape.
TEST_F(sampler_page, dialog_with_input_fields)
{
    struct step {
        std::wstring b;
        std::wstring sum;
        bool ok_enabled;
        unsigned end_key;
        std::string result;
    } steps[] = {
        {L"2,25", L"3,75", true, hl::VK_RETURN, "1 1,5 2,25"},
        {L"5000", L"—", false, hl::VK_RETURN, "2 1,5 0"}, // out of range: Enter does nothing, closing cancels
        {L"1", L"2,5", true, hl::VK_ESCAPE, "2 1,5 0"},
    };
    for (const auto& s : steps) {
        ui::get().post_input(nullptr, [&] {
            HWND dlg = get_active_window();
            ASSERT_NE(dlg, &doc);
            EXPECT_EQ(dlg->text(), L"Сумма \"Вход 1\"");
            EXPECT_EQ(dlg->owner(), &doc);
            hl::view& d = *dlg->document();
            hl::element b = d.root().find_first("[name='b']");
            d.click(b);
            d.press('A', hl::CONTROL_KEY_PRESSED);
            d.type_text(L"q" + s.b);
            EXPECT_EQ(b.text(), s.b);
            d.click(d.root().find_first("[name='calc']"));
            EXPECT_EQ(d.root().find_first("[name='sum']").text(), s.sum);
            EXPECT_EQ(d.root().find_first("[name='OK']").get_state(hl::STATE_DISABLED), !s.ok_enabled);
            d.set_focus(b);
            d.press(s.end_key);
            if (!s.ok_enabled && is_window(dlg))
                post_message(dlg, WM_CLOSE);
        });
        v->click(get("[name='open_dialog']"));
        EXPECT_EQ(held("dialog"), s.result);
    }
}

} // namespace

} // namespace sampler_test
