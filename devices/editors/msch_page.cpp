/*
 * Builds the toolbar buttons and colour cells of the scheme page as DOM elements, and runs the
 * modal file dialogs for the background picture. Choosing a picture yields only its path; saving
 * passes the path to a callback and tells the user when that returns false.
 */
#include "editors/msch_page.hpp"

#include "common/converter.hpp"
#include "editors/panel_fields.hpp"
#include "platform/win/file_dialog.hpp"

#include <boost/format.hpp>

namespace kit {

void append_toolbar_buttons(hl::element bar, hl::event_handler* h, std::span<toolbar_button const> buttons,
                            wchar_t const* kind, std::string const& picture, bool is_elem)
{
    for (toolbar_button const& b : buttons) {
        hl::element w = hl::element::create("widget");
        w.set_attribute("class", L"tb-button");
        w.set_attribute("kind", kind);
        w.set_attribute("value", std::to_wstring(b.value));
        w.set_attribute("title", b.title);
        if (is_elem)
            w.set_attribute("is_elem", L"1");
        hl::element img = hl::element::create("img");
        std::string src = picture;
        // With key "up", "res:msch_z_%s.png" becomes "res:msch_z_up.png". The picture text must
        // contain "%s": without it find gives npos and replace throws std::out_of_range.
        src.replace(src.find("%s"), 2, b.key);
        // Widens char by char, which holds for ASCII names only.
        img.set_attribute("src", std::wstring(src.begin(), src.end()));
        w.append(img);
        bar.append(w);
        // The button keeps calling h, so h must be detached before it is destroyed;
        // basic_msch_editor does this when it refills the toolbar and in its destructor.
        w.attach_event_handler(h, hl::HANDLE_BEHAVIOR_EVENT);
    }
}

void fill_scheme_palette(hl::element const& root)
{
    static wchar_t const* const colors[4][5] = {
        {L"#000000", L"#404040", L"#808080", L"#acacac", L"#ffffff"},
        {L"#ff0000", L"#ac0000", L"#800000", L"#ff00ff", L"#8000ac"},
        {L"#00ff00", L"#008000", L"#004000", L"#f08040", L"#804040"},
        {L"#0000ff", L"#000080", L"#ffff00", L"#00ffff", L"#00acff"},
    };
    hl::element table = root.find_first("#msch_colors");
    // Rows left by an earlier call stay as they are, so a second editor on the same page does not
    // double the palette.
    if (!table || table.children_count() != 0)
        return;
    for (auto const& row : colors) {
        hl::element tr = hl::element::create("tr");
        table.append(tr);
        for (wchar_t const* c : row) {
            hl::element td = hl::element::create("td");
            td.set_attribute("value", c);
            hl::element img = hl::element::create("img");
            img.set_attribute("style", std::wstring(L"background-color: ") + c);
            tr.append(td);
            td.append(img);
        }
    }
}

std::wstring choose_background(hl::element const& owner, std::wstring const& start)
{
    platform::win::file_dialog dlg(true, {}, start, platform::win::OFN_HIDEREADONLY | platform::win::OFN_FILEMUSTEXIST,
                                   converter::supported_formats_filter());
    dlg.set_title(L"Фоновое изображение");
    return dlg.do_modal(platform::win::window_of(owner)) == platform::win::IDOK ? dlg.file_path() : std::wstring();
}

void save_background_as(hl::element const& owner, std::wstring const& start,
                        std::function<bool(std::wstring const&)> const& save)
{
    // The dialog itself asks before an existing file is replaced, so save is called only after the
    // user has agreed.
    platform::win::file_dialog dlg(false, L"png", start,
                                   platform::win::OFN_HIDEREADONLY | platform::win::OFN_OVERWRITEPROMPT,
                                   converter::png_format_filter());
    dlg.set_title(L"Сохранить фоновое изображение");
    if (dlg.do_modal(platform::win::window_of(owner)) != platform::win::IDOK)
        return;
    std::wstring const path = dlg.file_path();
    // Only a false result is reported here; an exception from save passes on to the caller.
    if (!save(path))
        show_error(platform::win::window_of(owner),
                   boost::wformat(L"Не удалось сохранить фоновое изображение в файл \"%s\".") % path);
}

} // namespace kit
