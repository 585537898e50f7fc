/*
 * Wraps message boxes, the message pump and access to dialog controls. The control helpers find
 * their window through item(), and the integer and float ones are built on the text helpers. Text
 * reads give an empty string for a window that does not exist, while number reads report failure
 * through their result.
 */
#include "common/window_utility.hpp"

#include "common/resource.hpp"

#include "platform/win/control.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/ui.hpp"

#include <boost/lexical_cast.hpp>

#include <cstdio>
#include <cwchar>
#include <limits>

namespace win = platform::win;

namespace {

std::wstring caption_or_title(const std::wstring& caption)
{
    return caption.empty() ? res_string(128) : caption;
}

// Checks the dialog before using it, so callers only have to test for one null, whether the dialog
// or the control is absent.
HWND item(HWND dlg, int id)
{
    return win::is_window(dlg) ? dlg->item(id) : nullptr;
}

// Digits with an optional sign, no spaces around; false on overflow.
bool parse_int(const std::wstring& text, bool is_signed, long long& out)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == L'-' && is_signed) {
        negative = true;
        ++i;
    }
    // Refuses an empty text and a lone "-".
    if (i == text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        v = v * 10 + (text[i] - L'0');
        // Checked after each digit, so v cannot overflow long long however long the text is:
        // "4294967295" passes, "4294967296" fails at its last digit.
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    out = negative ? -v : v;
    return true;
}

} // namespace

void notify(HWND owner, const std::wstring& text, const std::wstring& caption)
{
    win::message_box(owner, text, caption_or_title(caption), win::MB_OK | win::MB_ICONINFORMATION);
}

bool confirm(HWND owner, const std::wstring& text, const std::wstring& caption)
{
    // An answer other than Yes counts as a refusal.
    return win::message_box(owner, text, caption_or_title(caption), win::MB_YESNO | win::MB_ICONWARNING) == win::IDYES;
}

void flash_window(HWND h)
{
    win::flash_window(h, 3);
}

void process_messages(HWND h)
{
    win::ui::get().process_messages(h);
}

void set_dlg_item_text(HWND dlg, int id, const std::wstring& text)
{
    if (HWND c = item(dlg, id))
        c->set_text(text);
}

std::wstring dlg_item_text(HWND dlg, int id)
{
    HWND c = item(dlg, id);
    return c ? c->text() : std::wstring();
}

void set_wnd_text(HWND h, const std::wstring& text)
{
    if (win::is_window(h))
        h->set_text(text);
}

std::wstring wnd_text(HWND h)
{
    return win::is_window(h) ? h->text() : std::wstring();
}

void set_dlg_item_int(HWND dlg, int id, int value)
{
    set_dlg_item_text(dlg, id, std::to_wstring(value));
}

void set_dlg_item_int(HWND dlg, int id, unsigned value)
{
    set_dlg_item_text(dlg, id, std::to_wstring(value));
}

bool dlg_item_int(HWND dlg, int id, int& value)
{
    long long v = 0;
    // parse_int admits magnitudes up to 4294967295, so the int range is checked here: "2147483648"
    // is refused, "-2147483648" accepted.
    const bool ok = item(dlg, id) && parse_int(dlg_item_text(dlg, id), true, v) && v >= std::numeric_limits<int>::min()
                    && v <= std::numeric_limits<int>::max();
    value = ok ? static_cast<int>(v) : 0;
    return ok;
}

bool dlg_item_int(HWND dlg, int id, unsigned& value)
{
    long long v = 0;
    // Needs no range check, since parse_int already stops at the 32-bit maximum and refuses a
    // sign.
    const bool ok = item(dlg, id) && parse_int(dlg_item_text(dlg, id), false, v);
    value = ok ? static_cast<unsigned>(v) : 0;
    return ok;
}

void set_dlg_item_float(HWND dlg, int id, float value)
{
    wchar_t buf[64];
    // Nine significant digits are enough to restore any finite float exactly; 0.1f is shown as
    // 0.100000001.
    std::swprintf(buf, 64, L"%.*g", 9, static_cast<double>(value));
    set_dlg_item_text(dlg, id, buf);
}

bool dlg_item_float(HWND dlg, int id, float& value)
{
    if (!item(dlg, id))
        return false;
    try {
        // A failed cast throws before the assignment, which is how value keeps its old content.
        value = boost::lexical_cast<float>(dlg_item_text(dlg, id));
        return true;
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
}

void set_dlg_item_check(HWND dlg, int id, bool on)
{
    win::send_message(item(dlg, id), win::BM_SETCHECK, on ? 1 : 0);
}

bool dlg_item_check(HWND dlg, int id)
{
    return win::send_message(item(dlg, id), win::BM_GETCHECK) == 1;
}

std::wstring combo_box_text(HWND combo)
{
    // The cast of a null pointer is null, so a dead handle and a window of another kind both end
    // in the empty result.
    auto* c = dynamic_cast<win::control_window*>(win::is_window(combo) ? combo : nullptr);
    if (!c)
        return {};
    const int sel = c->cur_sel();
    return sel < 0 ? std::wstring() : c->item_text(sel);
}

std::wstring list_box_text(HWND list)
{
    return combo_box_text(list);
}
