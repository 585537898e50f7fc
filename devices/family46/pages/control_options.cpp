/*
 * Fills the popups that choose a stage or a screen, and words the captions of the screens. Both
 * fill functions empty the popup first, so they can run again on a filled one. Options carry the
 * index from 0 while their text counts from 1.
 */
#include "family46/pages/control_options.hpp"

#include "editors/page_fields.hpp"
#include "model/cyclogram.hpp"
#include "model/mimic.hpp"
#include "model/trend_groups.hpp"
#include "model/variant_enums.hpp"

#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <chrono>

namespace kit::family46 {

namespace {

void append_caption(const hl::element& popup, const std::wstring& text)
{
    hl::element c = hl::element::create("caption", text);
    hl::element(popup).append(c);
}

} // namespace

void fill_stage_options(const hl::element& popup, const control_device& dev)
{
    hl::element(popup).clear();
    append_caption(popup, L"Стадии");
    for (unsigned i = 0; i < dev.cycle().size(); ++i) {
        const stage& s = dev.cycle()[i];
        // The position is added only when the stage has one: index 0 with position "A" reads
        // "Стадия 1 - A", without it "Стадия 1".
        const std::wstring pos = s.pos().empty() ? std::wstring() : L" - " + s.pos();
        append_option(popup, (boost::wformat(L"Стадия %d%s") % (i + 1) % pos).str(), int(i), s.is_enabled(), false);
    }
}

void fill_screen_options(const hl::element& popup, const control_device& dev, int detail)
{
    hl::element(popup).clear();
    // The clearing above has already run, so this detail leaves an empty popup without even a
    // heading.
    if (detail == cmd_detail_scr_definition::toreg)
        return;
    if (detail == cmd_detail_scr_definition::toalarm) {
        append_caption(popup, L"Панели сигнализации");
        append_option(popup, screen_caption(detail, 0), 0, false, false);
        return;
    }
    // A detail that is neither handled above nor 1 lists the mimic schemes.
    const bool trends = detail == 1;
    append_caption(popup, trends ? L"Группы трендов" : L"Мнемосхемы");
    const unsigned count = trends ? dev.trend_group().size() : dev.mschs().size();
    for (unsigned i = 0; i < count; ++i)
        append_option(popup, screen_caption(detail, int(i)), int(i), false, false);
}

std::wstring screen_caption(int detail, int index)
{
    // An unknown detail gives the bare number, so index 2 reads "3".
    const wchar_t* format = detail == cmd_detail_scr_definition::toalarm   ? L"Панель сигнализации %d"
                            : detail == cmd_detail_scr_definition::totrend ? L"Группа трендов %d"
                            : detail == cmd_detail_scr_definition::tomnemo ? L"Мнемосхемы %d"
                                                                           : L"%d";
    return (boost::wformat(format) % (index + 1)).str();
}

} // namespace kit::family46
