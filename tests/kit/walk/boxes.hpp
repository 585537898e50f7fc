#pragma once
// Message boxes and dialogs answered as they come up, while a walk uses a page.

#include "platform/win/ui.hpp"
#include "platform/win/window.hpp"

#include <initializer_list>
#include <string>
#include <vector>

namespace page_walk {

// Clicks the first button of a message box or dialog there is of the ids, then of the names;
// false where it has none of them.
inline bool click_first(platform::win::window& top, std::initializer_list<int> ids,
                        std::initializer_list<const char*> names = {})
{
    for (int id : ids)
        if (platform::win::HWND b = top.item(id)) {
            b->document()->click(b->element());
            return true;
        }
    for (const char* name : names)
        if (const ::htmlayout::element b =
                top.document()->root().find_first(std::string("button[name='") + name + "']")) {
            top.document()->click(b);
            return true;
        }
    return false;
}

// Answers a message box or closes a dialog: yes, with its first button of OK and Yes (then of
// Cancel and No); else the other way round. A dialog without them is closed by its own OK or
// Cancel button (either spelling), or by Escape.
inline void answer(platform::win::window& top, bool yes)
{
    using namespace platform::win;
    if (!click_first(top,
                     yes ? std::initializer_list<int>{IDOK, IDYES, IDCANCEL, IDNO}
                         : std::initializer_list<int>{IDCANCEL, IDNO, IDOK, IDYES},
                     yes ? std::initializer_list<const char*>{"OK", "Cancel", "CANCEL"}
                         : std::initializer_list<const char*>{"Cancel", "CANCEL", "OK"}))
        top.document()->press(::htmlayout::VK_ESCAPE);
}

// Answers every message box that comes up with its first button of OK and Yes, keeping their
// texts. With dialogs, a dialog that comes up over the window own is closed with OK, and counted.
struct boxes {
    explicit boxes(const platform::win::window* own = nullptr, bool close_dialogs = false)
        : own_(own),
          close_dialogs_(close_dialogs),
          cookie_(platform::win::ui::get().add_idle_handler([this] { return step(); }))
    {}
    ~boxes() { platform::win::ui::get().remove_handler(cookie_); }
    boxes(const boxes&) = delete;
    boxes& operator=(const boxes&) = delete;

    std::vector<std::wstring> texts;
    unsigned dialogs = 0;

private:
    bool step()
    {
        platform::win::HWND top = platform::win::ui::get().active_window();
        if (!top || top == own_ || !top->document())
            return false;
        if (const ::htmlayout::element text = top->document()->root().find_first("p.text")) {
            texts.push_back(text.text());
            return click_first(*top, {platform::win::IDOK, platform::win::IDYES});
        }
        if (!close_dialogs_ || !click_first(*top, {platform::win::IDOK}, {"OK"}))
            return false;
        ++dialogs;
        return true;
    }
    const platform::win::window* own_;
    bool close_dialogs_;
    int cookie_;
};

} // namespace page_walk
