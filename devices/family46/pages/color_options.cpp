/*
 * Fills a popup with one option per table colour, building each as markup that shows a swatch
 * before the colour's name.
 */
#include "family46/pages/color_options.hpp"

#include "platform/sys/utf8.hpp"

#include <boost/format.hpp>

#include <string>

namespace kit::family46 {

void fill_color_options(const hl::element& popup, std::span<const named_color> colors)
{
    hl::element list = popup;
    list.clear();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        hl::element option = hl::element::create("option");
        list.append(option);
        option.set_attribute("value", std::to_wstring(i));
        // The six-digit padding keeps leading zeros, so 0xFF becomes #0000ff and not the short
        // #ff.
        const std::wstring html =
            (boost::wformat(L"<img style=\" background-color:#%06x\"/> %s") % colors[i].rgb % colors[i].name).str();
        option.set_html(platform::sys::wide_to_utf8(html), hl::SIH_REPLACE_CONTENT);
    }
}

} // namespace kit::family46
