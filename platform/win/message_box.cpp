#include "platform/win/message_box.hpp"

#include "platform/sys/module.hpp"
#include "platform/win/dialog.hpp"
#include "platform/win/ui.hpp"

#include <string>
#include <vector>

namespace platform::win {

namespace {

class box : public dialog_window {
public:
    explicit box(unsigned type) : type_(type) {}

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        if (msg != WM_COMMAND)
            return dialog_window::do_message(msg, wparam, lparam);
        int id = static_cast<int>(loword(wparam));
        if (id == IDCANCEL && !item(IDCANCEL)) {
            // Escape and closing answer Cancel, or OK when OK is the only button; else nothing.
            if ((type_ & 0x0F) != MB_OK)
                return 0;
            id = IDOK;
        }
        end_dialog(id);
        return 0;
    }

private:
    unsigned type_;
};

const char* icon_class(unsigned type)
{
    switch (type & 0xF0) {
    case MB_ICONERROR: return "error";
    case MB_ICONQUESTION: return "question";
    case MB_ICONWARNING: return "warning";
    case MB_ICONINFORMATION: return "information";
    default: return "none";
    }
}

std::string buttons(unsigned type)
{
    struct b {
        int id;
        const char* text;
    };
    std::vector<b> list;
    switch (type & 0x0F) {
    case MB_OKCANCEL: list = {{IDOK, "ОК"}, {IDCANCEL, "Отмена"}}; break;
    case MB_YESNOCANCEL: list = {{IDYES, "Да"}, {IDNO, "Нет"}, {IDCANCEL, "Отмена"}}; break;
    case MB_YESNO: list = {{IDYES, "Да"}, {IDNO, "Нет"}}; break;
    default: list = {{IDOK, "ОК"}}; break;
    }
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out +=
            "<button ctl=" + std::to_string(list[i].id) + (i == 0 ? " default" : "") + ">" + list[i].text + "</button>";
    return out;
}

// The box's look: its icon (pictures of this library) at the left of the text, the buttons
// centred below them.
constexpr const char* box_style = R"(<style>
body.message-box { padding: 14px 16px 12px; }
.message-box .icon { float: left; width: 32px; height: 32px; margin: 0 14px 10px 0; background: no-repeat center / 32px 32px; }
.message-box .icon.none { display: none; }
.message-box .icon.error { background-image: url(res:dialog-error.png); }
.message-box .icon.question { background-image: url(res:dialog-question.png); }
.message-box .icon.warning { background-image: url(res:dialog-warning.png); }
.message-box .icon.information { background-image: url(res:dialog-information.png); }
.message-box .text { overflow: hidden; min-height: 20px; margin: 8px 0 16px; white-space: pre-wrap; }
.message-box .buttons { clear: both; text-align: center; white-space: nowrap; }
.message-box .buttons button { min-width: 7em; margin: 0 4px; }
</style>)";

} // namespace

int message_box(HWND owner, const std::wstring& text, const std::wstring& caption, unsigned type)
{
    const std::string html = std::string("<html><head><title></title>" + std::string(box_style)
                                         + "</head><body class=\"message-box\" width=240 height=80>")
                             + "<div class=\"icon " + icon_class(type) + "\"></div><p class=\"text\"></p>"
                             + "<div class=\"buttons\">" + buttons(type) + "</div></body></html>";
    box b(type);
    if (!b.create_from_html(is_window(owner) ? owner : nullptr, html, platform::sys::module_of(box_style)))
        return 0;
    b.set_text(caption);
    b.element().find_first("p.text").set_text(text);
    return b.run_modal();
}

} // namespace platform::win
