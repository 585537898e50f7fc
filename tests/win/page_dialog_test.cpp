#include "win_fixture.hpp"

#include "platform/win/page_dialog.hpp"

#include <map>

namespace page_dialog_test {

using namespace wintest;
namespace hl = htmlayout;

namespace {

// A module's pages: data by URL and one behaviour, "marker", that marks its elements.
class pages : public hl::host {
public:
    std::map<std::string, std::string> data;
    struct marker : hl::behavior {
        marker() : behavior(hl::HANDLE_BEHAVIOR_EVENT, "marker") {}
        void attached(hl::element he) override { he.set_attribute("marked", L""); }
    } mark;
    std::vector<std::string> asked;

protected:
    std::optional<std::string> do_load_data(hl::view&, const std::string& url) override
    {
        asked.push_back(url);
        auto it = data.find(url);
        return it == data.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool do_attach_behavior(hl::view&, hl::attach_request& r) override
    {
        if (r.name != "marker")
            return false;
        r.handler = &mark;
        return true;
    }
};

constexpr const char* page = R"(<html><head><title>Расчет</title><link rel=stylesheet href="res:page.css"></head>
<body><input name=value class=marked-field>
<button name=calc>Рассчитать</button><button name=Ok>Применить</button><button name=cancel>Отмена</button>
<button id=apply role=default-button>Да</button><button id=drop style="role: cancel-button">Нет</button>
<widget id=kind type=select-dropdown><caption/><popup><option value=1>один</option></popup></widget></body></html>)";

// A dialog that titles itself in its init hook and counts the clicks on "calc".
class sample_dialog : public hl::dialog {
public:
    using dialog::dialog;
    int calcs = 0;
    bool marked_at_init = false;
    hl::element calc;

protected:
    void do_init(hl::element root) override
    {
        hl::element title = root.find_first("title");
        title.set_text(title.text() + L" \"Вход 1\"");
        marked_at_init = root.find_first("[name=value]").has_attribute("marked");
        calc = root.find_first("[name=calc]");
    }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override
    {
        if (cmd == hl::BUTTON_CLICK && target == calc)
            ++calcs;
        return dialog::on_event(he, target, cmd, reason);
    }
};

struct page_dialogs : loop_test {
    pages module;
    page_dialogs()
    {
        module.data["res:page.css"] =
            "html { width: 640px; height: 180px; min-height: 200px } .marked-field { behavior: marker }";
        module.data["dlg.html"] = page;
    }
    // Runs f on the dialog's page once its modal loop runs.
    static void later(std::function<void(hl::view&, hl::element)> f)
    {
        ui::get().post_input(nullptr, [f] {
            HWND top = ui::get().active_window();
            ASSERT_NE(top, nullptr);
            f(*top->document(), top->document()->root());
        });
    }
};

TEST_F(page_dialogs, buttons_by_name_or_role_end_it_with_their_result)
{
    struct row {
        const char* button;
        int result;
    } rows[] = {{"[name=Ok]", 1}, {"[name=cancel]", 2}, {"#apply", 1}, {"#drop", 2}};
    for (const auto& r : rows) {
        sample_dialog d(nullptr, &module);
        later([&](hl::view& v, hl::element root) {
            v.click(root.find_first("[name=calc]"));
            v.click(root.find_first(r.button));
        });
        EXPECT_EQ(d.show_modal(page), r.result) << r.button;
        EXPECT_EQ(d.calcs, 1) << "a command button does not end it";
        EXPECT_EQ(d.hwnd(), nullptr);
    }
}

TEST_F(page_dialogs, keys_and_closing)
{
    struct row {
        unsigned vk;
        bool disable_default;
        int result;
    } rows[] = {{hl::VK_RETURN, false, 1}, {hl::VK_ESCAPE, false, 2}};
    for (const auto& r : rows) {
        sample_dialog d(nullptr, &module);
        later([&](hl::view& v, hl::element root) {
            v.set_focus(root.find_first("[name=value]"));
            v.press(r.vk);
        });
        EXPECT_EQ(d.show_modal(page), r.result);
    }
    // Escape with a list open closes the list, not the dialog.
    {
        sample_dialog d(nullptr, &module);
        later([&](hl::view& v, hl::element root) {
            hl::element list = root.find_first("#kind");
            v.click(list);
            ASSERT_TRUE(v.popup());
            v.press(hl::VK_ESCAPE);
            EXPECT_FALSE(v.popup());
            EXPECT_NE(d.hwnd(), nullptr);
            v.press(hl::VK_ESCAPE);
        });
        EXPECT_EQ(d.show_modal(page), 2);
    }
    // Enter does nothing while the default button is disabled; closing the window cancels.
    sample_dialog d(nullptr, &module);
    later([&](hl::view& v, hl::element root) {
        for (auto b : root.find_all("[name=Ok], #apply"))
            b.set_state(hl::STATE_DISABLED);
        v.set_focus(root.find_first("[name=value]"));
        v.press(hl::VK_RETURN);
        EXPECT_NE(d.hwnd(), nullptr);
        post_message(d.hwnd(), WM_CLOSE);
    });
    EXPECT_EQ(d.show_modal(page), 2);
}

TEST_F(page_dialogs, the_host_answers_urls_and_behaviours_before_the_init_hook)
{
    recorder events;
    window owner;
    owner.create(nullptr, L"Документ");
    owner.move({100, 100, 1100, 800});
    sample_dialog d(&owner, &module);
    later([&](hl::view&, hl::element) {
        HWND w = d.hwnd();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->owner(), &owner);
        EXPECT_EQ(w->text(), L"Расчет \"Вход 1\""); // the caption follows the title the hook set
        // The size the style sheet gives (the smallest height rules), centred over the owner.
        EXPECT_EQ(w->window_rect(), (rect{280, 350, 920, 550}));
        d.end(7);
    });
    EXPECT_EQ(d.show_modal_url("dlg.html"), 7);
    EXPECT_TRUE(d.marked_at_init);
    EXPECT_EQ(module.asked, (std::vector<std::string>{"dlg.html", "res:page.css"}));
    ASSERT_FALSE(events.modal.empty());
    owner.destroy();
}

TEST_F(page_dialogs, a_missing_page_gives_minus_one)
{
    sample_dialog d(nullptr, &module);
    EXPECT_EQ(d.show_modal_url("none.html"), -1);
    sample_dialog bare(nullptr);
    EXPECT_EQ(bare.show_modal_url("dlg.html"), -1);
    EXPECT_TRUE(ui::get().windows().empty());
}

TEST_F(page_dialogs, an_init_hook_that_throws_leaves_no_window)
{
    struct failing : hl::dialog {
        using dialog::dialog;
        void do_init(hl::element) override { throw std::runtime_error("нет данных"); }
    } d(nullptr, &module);
    EXPECT_THROW(d.show_modal(page), std::runtime_error);
    EXPECT_EQ(d.hwnd(), nullptr);
    EXPECT_TRUE(ui::get().windows().empty());
}

// A page's element finds its window; events its document posts outside input are delivered
// when the loop turns, not at the next input.
TEST_F(page_dialogs, the_window_of_an_element_and_posted_events_outside_input)
{
    window top;
    top.create(nullptr);
    window inner;
    inner.create(&top, L"", true);
    ASSERT_TRUE(top.document()->load_html("<html><body><p id=a>a</p></body></html>"));
    ASSERT_TRUE(inner.document()->load_html("<html><body><p id=b>b</p></body></html>"));
    hl::element a = top.document()->root().find_first("#a"), b = inner.document()->root().find_first("#b");
    EXPECT_EQ(window_of(a), &top);
    EXPECT_EQ(window_of(b), &inner);
    hl::element loose = hl::element::create("p");
    EXPECT_EQ(window_of(loose), nullptr);

    struct counter : hl::event_handler {
        counter() : event_handler(hl::HANDLE_BEHAVIOR_EVENT) {}
        int got = 0;
        bool on_event(hl::element, hl::element, unsigned cmd, std::uintptr_t) override
        {
            if (cmd == hl::FIRST_APPLICATION_EVENT_CODE)
                ++got;
            return false;
        }
    } heard;
    b.attach_event_handler(&heard, hl::HANDLE_BEHAVIOR_EVENT);
    b.post_event(hl::FIRST_APPLICATION_EVENT_CODE);
    EXPECT_EQ(heard.got, 0);
    ui::get().process_messages(&inner);
    EXPECT_EQ(heard.got, 1);
    // Posted while a window message is handled: delivered before the loop takes the next message.
    struct poster : window {
        hl::element target;
        int* got = nullptr;
        int seen = -1;
        std::intptr_t do_message(unsigned msg, std::uintptr_t w, std::intptr_t l) override
        {
            if (msg == WM_USER)
                target.post_event(hl::FIRST_APPLICATION_EVENT_CODE);
            if (msg == WM_USER + 1)
                seen = *got;
            return window::do_message(msg, w, l);
        }
    } sender;
    sender.create(nullptr);
    sender.target = b;
    sender.got = &heard.got;
    post_message(&sender, WM_USER);
    post_message(&sender, WM_USER + 1);
    ui::get().process_messages(&sender);
    EXPECT_EQ(sender.seen, 2);
    sender.destroy();
    b.detach_event_handler(&heard);
    top.destroy();
}

} // namespace

} // namespace page_dialog_test
