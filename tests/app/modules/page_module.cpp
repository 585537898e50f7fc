// A device module for the browser tests of a document's page: its editor page has a text
// field, a limit that refuses a value over 100 on leaving, a number field, a check box and a
// note, and its configuration reports two warnings and an error, so the check command (F2)
// shows the validation dialog.
#include "app_device.hpp"

#include "common/error_display.hpp"
#include "platform/win/ui.hpp"
#include "platform/win/window.hpp"

#include <string>

namespace {

namespace hl = htmlayout;

constexpr unsigned refocus = 0x120;

// The limit: leaving it with a value over 100 shows a message, and the focus comes back to it.
class limit_field : public hl::event_handler {
public:
    limit_field() : event_handler(hl::HANDLE_FOCUS | hl::HANDLE_BEHAVIOR_EVENT) {}

protected:
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override
    {
        if (cmd != (hl::FOCUS_LOST | hl::SINKING) || target != he)
            return false;
        const std::wstring text = he.text();
        long value = 0;
        for (wchar_t c : text) {
            if (c < L'0' || c > L'9' || value > 1000000)
                return false;
            value = value * 10 + (c - L'0');
        }
        if (value <= 100)
            return false;
        show_error(platform::win::window_of(he), L"Предел не больше 100");
        he.post_event(refocus, he);
        return false;
    }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd != refocus || target != he)
            return false;
        he.set_state(hl::STATE_FOCUS);
        return true;
    }
};

class page_editor : public editor {
public:
    page_editor(app_device& dev, void* parent) : dev_(dev), window_(static_cast<platform::win::window*>(parent))
    {
        if (htmlayout::view* v = window_ ? window_->document() : nullptr)
            if (auto body = v->root().find_first("body"))
                body.set_html(
                    "<p>Название <input id=name value=\"Первый\"></p>"
                    "<p>Предел <widget id=limit type=number>50</widget></p>"
                    "<p>Количество <widget id=count type=number>5</widget></p>"
                    "<p><input id=flag type=checkbox> Признак</p>"
                    "<p>Примечание <input id=note></p>");
        if (htmlayout::view* v = window_ ? window_->document() : nullptr)
            if (auto limit = v->root().find_first("#limit"))
                limit.attach_event_handler(&limit_, hl::HANDLE_FOCUS | hl::HANDLE_BEHAVIOR_EVENT);
    }
    void* hwnd() override { return window_; }
    bool is_modified() override { return false; }
    void refresh() override {}
    void commit() override {}
    bool can_copy() override { return true; }
    std::unique_ptr<unit> copy() override { return std::make_unique<app_device>(dev_); }
    bool can_paste(const unit&) override { return true; }
    void paste(const unit&) override
    {
        // The program's paste command leaves a mark on the page.
        if (htmlayout::view* v = window_ ? window_->document() : nullptr)
            v->root().find_first("body").append(htmlayout::element::create("p", L"Вставлен блок"));
    }

private:
    app_device& dev_;
    platform::win::window* window_;
    limit_field limit_;
};

class page_device : public app_device {
public:
    page_device() : app_device(L"page_test", L"Страница")
    {
        warnings = 2;
        errors = 1;
    }
    std::unique_ptr<device> clone() const override { return std::make_unique<page_device>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override { return std::make_unique<page_editor>(*this, parent); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<page_device>());
}
