// A main frame of the window system shown in the browser: a menu, a toolbar with a drop-down
// button, MDI children, an accelerator, a message box and a progress window over a long piece
// of work. Browser tests drive it; it reports what reaches it as lines on standard output.
// The work blocks reading a line of standard input at its third phase, as an exchange blocks
// on its port, so a test can look at the page while the program is busy.

#include "common/progress_dlg.hpp"

#include "platform/web/screen.hpp"
#include "platform/win/frame.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/ui.hpp"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace win = platform::win;
namespace web = platform::web;

namespace {

void report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

enum : unsigned {
    cmd_new = 57600,
    cmd_exit = 57665,
    cmd_cascade = 57650,
    cmd_tile = 57651,
    cmd_ask = 32800,
    cmd_work = 32801,
    cmd_refresh = 32802,
    cmd_hold = 32803,
    cmd_new_scheme = 35000,
    cmd_new_report = 35001,
    cmd_recent_first = 35010,
    cmd_icons = 35020,
};

const char* menu_html = R"(<menu>
<li>&amp;Файл<menu><li command=57600>&amp;Создать&#9;Ctrl+N</li>
<li>&amp;Новый<menu class="new-menu"><li command=35000>&amp;Схема</li><li command=35001>&amp;Отчёт</li></menu></li>
<li>Открыть &amp;заново<menu class="mru"><li command=35010>&amp;1 первый.cfg</li><li command=35011>&amp;2 второй.cfg</li></menu></li>
<hr/><li command=32800>&amp;Вопрос</li><li command=32801>&amp;Обмен</li><li command=32803>&amp;Пауза</li><li command=57665>В&amp;ыход</li></menu></li>
<li>&amp;Окно<menu><li command=57650>&amp;Каскадом</li><li command=57651>&amp;Мозаикой</li><li command=35020>Значки &amp;&amp; окна&#9;Shift+F5</li></menu></li>
</menu>)";

const char* toolbar_html = R"(<button command=57600 dropdown>Создать</button><button command=32800>Вопрос</button>)";

class main_frame : public win::frame_window {
public:
    void start()
    {
        create_frame(L"Рамка");
        set_menu_html(menu_html);
        set_toolbar_html(toolbar_html);
        win::accel_table keys;
        keys.parse("F2\t32802\nCtrl+N\t57600\n");
        set_accelerators(keys);
        set_status_panes(2);
        set_pane_text(0, L"Готово");
        // The second pane is kept by idle work, as the program keeps its panes.
        idle_ = win::ui::get().add_idle_handler([this] {
            set_pane_text(1, L"Тиков: " + std::to_wstring(ticks_));
            return false;
        });
        show(win::SW_SHOW);
    }

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        if (msg == win::WM_NOTIFY && static_cast<unsigned>(lparam) == win::TBN_DROPDOWN) {
            htmlayout::element button = toolbar().find_first("button[command='" + std::to_string(wparam) + "']");
            track_popup_menu(menu_bar().find_first("menu.new-menu"), button);
            report("dropdown " + std::to_string(wparam));
            return 0;
        }
        if (msg == win::WM_COMMAND && command(win::loword(wparam)))
            return 0;
        if (msg == win::WM_TIMER && wparam == refresh_timer) {
            win::ui::get().kill_timer(this, refresh_timer);
            ++ticks_;
            return 0;
        }
        if (msg == win::WM_DESTROY) {
            win::ui::get().remove_handler(idle_);
            editors_.clear();
            children_.clear();
            report("frame destroyed");
            win::ui::get().post_quit(0);
        }
        return frame_window::do_message(msg, wparam, lparam);
    }

private:
    bool command(unsigned id)
    {
        switch (id) {
        case cmd_new: new_child(L"Документ"); break;
        case cmd_new_scheme: new_child(L"Схема"); break;
        case cmd_new_report: new_child(L"Отчёт"); break;
        case cmd_cascade:
            mdi_cascade();
            report("cascade");
            break;
        case cmd_tile:
            mdi_tile(false);
            report("tile");
            break;
        case cmd_refresh:
            set_pane_text(0, L"Обновлено");
            win::ui::get().set_timer(this, refresh_timer, 20);
            report("refresh");
            break;
        case cmd_ask: {
            int answer =
                win::message_box(this, L"Сохранить изменения?", L"Рамка", win::MB_YESNO | win::MB_ICONQUESTION);
            report(std::string("answer ")
                   + (answer == win::IDYES  ? "yes"
                      : answer == win::IDNO ? "no"
                                            : std::to_string(answer)));
            break;
        }
        case cmd_work: work(); break;
        case cmd_hold: hold(); break;
        case cmd_recent_first:
        case cmd_recent_first + 1: report("recent " + std::to_string(id - cmd_recent_first + 1)); break;
        case cmd_icons: report("icons"); break;
        case cmd_exit: send(win::WM_CLOSE); break;
        default: return false;
        }
        return true;
    }

    void new_child(const std::wstring& kind)
    {
        auto c = std::make_unique<win::mdi_child>();
        const std::wstring title = kind + L" " + std::to_wstring(++count_);
        c->create_child(*this, title);
        c->document()->load_html("<html><body><p class=\"text\"></p></body></html>");
        c->element().find_first("p.text").set_text(title);
        // A report holds an editor: a child window with its own document, as a device editor.
        if (kind == L"Отчёт") {
            auto editor = std::make_unique<win::window>();
            editor->create(c.get(), L"Редактор", true);
            editor->document()->load_html("<html><body><p class=\"editor\">Редактор</p></body></html>");
            editor->move({5, 5, 120, 60});
            editor->show(win::SW_SHOW);
            editors_.push_back(std::move(editor));
        }
        children_.push_back(std::move(c));
        report("child " + std::to_string(count_));
    }

    // The frame disabled, outside any modal loop, until a line of standard input comes.
    void hold()
    {
        enable(false);
        win::ui::get().process_messages(this);
        report("held");
        std::string line;
        std::getline(std::cin, line);
        enable(true);
        report("released");
    }

    // Five phases; the third waits for a line of standard input.
    void work()
    {
        report("work started");
        progress_dlg progress(this);
        progress.set_title(L"Обмен с контроллером");
        progress.set_phase_count(5);
        for (unsigned i = 1; i <= 5; ++i) {
            progress.begin_phase(L"Этап " + std::to_wstring(i));
            if (i == 3) {
                report("work waiting");
                std::string line;
                std::getline(std::cin, line);
            }
            progress.end_phase();
        }
        report("work done");
    }

    static constexpr std::uintptr_t refresh_timer = 1;
    std::vector<std::unique_ptr<win::window>> editors_;
    std::vector<std::unique_ptr<win::mdi_child>> children_;
    int count_ = 0;
    int ticks_ = 0;
    int idle_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    web::screen screen(web::screen_options_from(argc, argv));
    report("url " + screen.url());
    main_frame frame;
    frame.start();
    int code = win::ui::get().run();
    report("exit " + std::to_string(code));
    return 0;
}
