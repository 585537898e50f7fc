#include "win_fixture.hpp"

#include "platform/sys/module.hpp"
#include "platform/win/control.hpp"
#include "platform/win/message_box.hpp"

namespace dialog_test {

using namespace wintest;

namespace {

// A dialog of template 300 that logs its commands and ends on OK and Cancel.
class params_dlg : public dialog_window {
public:
    std::vector<std::pair<unsigned, unsigned>> commands; // id, notification
    std::function<void(params_dlg&)> init;

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t w, std::intptr_t l) override
    {
        if (msg == WM_INITDIALOG && init)
            init(*this);
        if (msg == WM_COMMAND) {
            commands.emplace_back(loword(w), hiword(w));
            EXPECT_EQ(reinterpret_cast<HWND>(l), item(static_cast<int>(loword(w))));
            if (loword(w) == IDOK || loword(w) == IDCANCEL)
                end_dialog(static_cast<int>(loword(w)));
            return 0;
        }
        return dialog_window::do_message(msg, w, l);
    }
};

using dialogs = loop_test;

TEST_F(dialogs, template_gives_caption_controls_and_first_focus)
{
    recorder events;
    params_dlg d;
    ASSERT_TRUE(d.create(nullptr, nullptr, 300));
    EXPECT_EQ(d.text(), L"Параметры");
    EXPECT_EQ(d.item(1000)->text(), L"Адрес");
    EXPECT_EQ(get_focus(), d.item(1001)); // the first field that takes focus
    EXPECT_FALSE(d.item(1005)->enabled());
    EXPECT_EQ(d.item(4711), nullptr);
    EXPECT_EQ(events.created.front(), &d);
    d.destroy();
    EXPECT_EQ(events.destroyed.back(), &d);
}

TEST_F(dialogs, a_missing_template_gives_minus_one)
{
    params_dlg d;
    EXPECT_EQ(d.do_modal(nullptr, nullptr, 301), -1);
}

TEST_F(dialogs, controls_answer_through_their_elements)
{
    params_dlg d;
    ASSERT_TRUE(d.create(nullptr, nullptr, 300));
    auto* port = dynamic_cast<control_window*>(d.item(1003));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->type(), control_window::kind::list);
    EXPECT_EQ(send_message(port, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(port->text(), L"");
    EXPECT_EQ(send_message(port, CB_ADDSTRING, 0, reinterpret_cast<std::intptr_t>(L"ttyS0")), 0);
    EXPECT_EQ(port->add_string(L"ttyUSB0"), 1);
    EXPECT_EQ(send_message(port, CB_SETCURSEL, 1), 1);
    EXPECT_EQ(port->text(), L"ttyUSB0");
    EXPECT_EQ(send_message(port, CB_SETCURSEL, 5), CB_ERR);
    EXPECT_EQ(port->cur_sel(), -1);
    EXPECT_EQ(send_message(port, CB_GETCOUNT), 2);

    HWND tcp = d.item(1002);
    EXPECT_EQ(send_message(tcp, BM_GETCHECK), 0);
    send_message(tcp, BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(send_message(tcp, BM_GETCHECK), 1);
    EXPECT_TRUE(tcp->element().get_state(htmlayout::STATE_CHECKED));

    HWND address = d.item(1001);
    address->set_text(L"192.168.0.1");
    EXPECT_EQ(address->element().get_value().get(L""), L"192.168.0.1");
    EXPECT_EQ(address->text(), L"192.168.0.1");
}

TEST_F(dialogs, buttons_enter_and_escape_become_commands)
{
    struct step {
        std::function<void()> input;
        int code;
        std::vector<std::pair<unsigned, unsigned>> commands;
    };
    const std::vector<step> steps = {
        {[] { click_later(IDOK); }, IDOK, {{IDOK, BN_CLICKED}}},
        {[] {
             click_later(1005);
             click_later(IDCANCEL);
         },
         IDCANCEL,
         {{IDCANCEL, BN_CLICKED}}}, // disabled: nothing
        {[] { press_later(htmlayout::VK_RETURN); }, IDOK, {{IDOK, BN_CLICKED}}},
        {[] { press_later(htmlayout::VK_ESCAPE); }, IDCANCEL, {{IDCANCEL, BN_CLICKED}}},
    };
    for (const auto& s : steps) {
        params_dlg d;
        s.input();
        EXPECT_EQ(d.do_modal(nullptr, nullptr, 300), s.code);
        EXPECT_EQ(d.commands, s.commands);
        EXPECT_FALSE(d.is_created());
    }
}

TEST_F(dialogs, edits_and_selections_notify_the_dialog)
{
    params_dlg d;
    d.init = [](params_dlg& self) {
        auto* port = dynamic_cast<control_window*>(self.item(1003));
        port->add_string(L"a");
        port->add_string(L"b");
    };
    ui::get().post_input(nullptr, [&] {
        HWND address = d.item(1001);
        address->document()->set_focus(address->element());
        address->document()->type_text(L"7");
        HWND port = d.item(1003);
        port->document()->click(port->element().find_all("option")[1]);
    });
    click_later(IDCANCEL);
    EXPECT_EQ(d.do_modal(nullptr, nullptr, 300), IDCANCEL);
    ASSERT_GE(d.commands.size(), 3u);
    EXPECT_EQ(d.commands.front(), (std::pair<unsigned, unsigned>{1001, EN_CHANGE}));
    EXPECT_NE(std::find(d.commands.begin(), d.commands.end(), std::pair<unsigned, unsigned>{1003, CBN_SELCHANGE}),
              d.commands.end());
}

TEST_F(dialogs, a_modal_dialog_centres_on_its_owner_and_gives_activation_back)
{
    window frame;
    frame.create(nullptr);
    frame.move({100, 100, 900, 700});
    params_dlg d;
    ui::get().post_input(nullptr, [&] {
        EXPECT_EQ(ui::get().active_window(), &d);
        EXPECT_EQ(d.owner(), &frame);
        const rect r = d.window_rect();
        EXPECT_LE(std::abs((r.left - 100) - (900 - r.right)), 1);
        EXPECT_LE(std::abs((r.top - 100) - (700 - r.bottom)), 1);
        EXPECT_GT(r.width(), 0);
    });
    click_later(IDOK);
    EXPECT_EQ(d.do_modal(&frame, nullptr, 300), IDOK);
    EXPECT_EQ(ui::get().active_window(), &frame);
}

struct box_case {
    unsigned type;
    std::vector<std::wstring> buttons;
    int escape; // 0: Escape does nothing
};

class boxes : public loop_test, public ::testing::WithParamInterface<box_case> {};

TEST_P(boxes, buttons_answers_and_escape)
{
    const box_case& c = GetParam();
    // Escape first: when it does nothing, the first button answers.
    press_later(htmlayout::VK_ESCAPE);
    std::vector<std::wstring> shown;
    ui::get().post_input(nullptr, [&] {
        for (HWND b : ui::get().active_window()->children())
            shown.push_back(b->text());
    });
    click_later(c.buttons.size() == 1 ? IDOK : c.type == MB_OKCANCEL ? IDOK : IDYES);
    const int answer = message_box(nullptr, L"Текст", L"Заголовок", c.type | MB_ICONWARNING);
    EXPECT_EQ(answer, c.escape ? c.escape : IDYES);
    if (c.escape) {
        ui::get().process_messages(nullptr); // the inputs meant for the box find none
    } else {
        EXPECT_EQ(shown, c.buttons);
    }
}

INSTANTIATE_TEST_SUITE_P(flavours, boxes,
                         ::testing::Values(box_case{MB_OK, {L"ОК"}, IDOK},
                                           box_case{MB_OKCANCEL, {L"ОК", L"Отмена"}, IDCANCEL},
                                           box_case{MB_YESNO, {L"Да", L"Нет"}, 0},
                                           box_case{MB_YESNOCANCEL, {L"Да", L"Нет", L"Отмена"}, IDCANCEL}));

TEST_F(dialogs, a_message_box_shows_markup_as_text)
{
    std::wstring text, caption, icon;
    ui::get().post_input(nullptr, [&] {
        HWND box = ui::get().active_window();
        caption = box->text();
        text = box->element().find_first("p.text").text();
        icon = box->element().find_first(".icon").get_attribute("class");
        EXPECT_FALSE(box->element().find_first("b"));
    });
    click_later(IDNO);
    EXPECT_EQ(message_box(nullptr, L"<b>1 & 2</b>", L"Вопрос", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(text, L"<b>1 & 2</b>");
    EXPECT_EQ(caption, L"Вопрос");
    EXPECT_EQ(icon, L"icon question");
}

} // namespace

namespace {

TEST_F(dialogs, a_resizable_dialog_keeps_its_first_size_as_the_smallest_and_hides_the_grip_when_maximised)
{
    params_dlg d;
    ASSERT_TRUE(d.create(nullptr, nullptr, 300));
    const rect first = d.window_rect();
    d.make_resizable();
    d.set_anchor(IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y);
    d.set_anchor(1004, DLSZ_SIZE_X | DLSZ_SIZE_Y);
    EXPECT_EQ(d.item(IDOK)->element().get_attribute("anchor"), L"move-x move-y");
    EXPECT_EQ(d.item(1004)->element().get_attribute("anchor"), L"size-x size-y");
    EXPECT_TRUE(d.grip_visible());

    d.move({10, 10, 20, 20});
    EXPECT_EQ(d.window_rect(), (rect{10, 10, 10 + first.width(), 10 + first.height()}));
    d.move({0, 0, first.width() + 100, first.height() + 50});
    EXPECT_EQ(d.window_rect().width(), first.width() + 100);

    d.show(SW_SHOWMAXIMIZED);
    EXPECT_FALSE(d.grip_visible());
    d.show(SW_RESTORE);
    EXPECT_TRUE(d.grip_visible());
    placement p = d.get_placement();
    p.show_cmd = SW_SHOWMAXIMIZED;
    d.set_placement(p);
    EXPECT_FALSE(d.grip_visible());
    p.show_cmd = SW_SHOWNORMAL;
    d.set_placement(p);
    EXPECT_TRUE(d.grip_visible());
    d.destroy();
}

} // namespace

} // namespace dialog_test
