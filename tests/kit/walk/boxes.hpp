#pragma once
// Message boxes answered as they come up, while the walk uses a page.

#include "platform/win/ui.hpp"
#include "platform/win/window.hpp"

#include <string>
#include <vector>

namespace page_walk {

// Answers every message box that comes up with its first button, keeping their texts.
struct boxes {
    boxes() : cookie_(platform::win::ui::get().add_idle_handler([this] { return step(); })) {}
    ~boxes() { platform::win::ui::get().remove_handler(cookie_); }
    boxes(const boxes&) = delete;
    boxes& operator=(const boxes&) = delete;

    std::vector<std::wstring> texts;

private:
    bool step()
    {
        platform::win::HWND top = platform::win::ui::get().active_window();
        if (!top || !top->document())
            return false;
        const ::htmlayout::element text = top->document()->root().find_first("p.text");
        if (!text)
            return false;
        texts.push_back(text.text());
        for (int id : {platform::win::IDOK, platform::win::IDYES}) {
            if (platform::win::HWND b = top->item(id)) {
                b->document()->click(b->element());
                return true;
            }
        }
        return false;
    }
    int cookie_;
};

} // namespace page_walk
