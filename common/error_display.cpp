#include "common/error_display.hpp"

#include "common/device.hpp"
#include "common/exception.hpp"
#include "common/resource.hpp"
#include "common/window_utility.hpp"

#include "platform/win/message_box.hpp"

void show_error(HWND owner, const std::exception& e, unsigned caption_id)
{
    show_error(owner, what_text(e).c_str(), caption_id);
}

void show_error(HWND owner, const boost::wformat& f, unsigned caption_id)
{
    show_error(owner, f.str().c_str(), caption_id);
}

void show_error(HWND owner, const wchar_t* text, unsigned caption_id)
{
    flash_window(owner);
    const std::wstring caption =
        devices::is_lavo_only() ? res_string(caption_id == 0xFFFFFFFF ? 131 : caption_id) : res_string(128);
    platform::win::message_box(owner, text ? text : L"", caption, platform::win::MB_OK | platform::win::MB_ICONERROR);
}

void show_warning(HWND owner, const std::wstring& text)
{
    flash_window(owner);
    platform::win::message_box(owner, text, devices::is_lavo_only() ? res_string(131) : res_string(128),
                               platform::win::MB_OK | platform::win::MB_ICONWARNING);
}

std::wstring read_notes_text(const std::vector<std::wstring>& notes)
{
    std::wstring text = L"Конфигурация хранит не все считанные значения так, как контроллер:";
    for (const std::wstring& line : notes)
        text += L"\n" + line;
    return text;
}
