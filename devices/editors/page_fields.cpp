#include "editors/page_fields.hpp"

#include "platform/sys/utf8.hpp"

namespace ORDIK_MODULE_NS {

namespace {

std::string quoted_value_selector(const std::wstring& v)
{
    std::string text = platform::sys::wide_to_utf8(v);
    std::string escaped;
    for (char c : text) {
        if (c == '\'' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return "[value='" + escaped + "']";
}

hl::element caption_child(const hl::element& e)
{
    for (unsigned i = 0, n = e.children_count(); i < n; ++i)
        if (hl::element c = e.child(i); c.get_element_type() == "caption")
            return c;
    return {};
}

} // namespace

void set_menu_value(const hl::element& dropdown, const hl::value& value, const std::optional<std::wstring>& fallback)
{
    if (!dropdown)
        return;
    hl::element e = dropdown;
    const std::wstring text = value.to_string();
    const hl::element menu = e.root().find_first(e.get_attribute("menu"));
    hl::element item = menu ? menu.find_first(quoted_value_selector(text)) : hl::element();
    if (!item && !fallback && menu)
        item = menu.find_first("[value='0']");
    if (hl::element caption = caption_child(e))
        caption.set_text(item ? item.text() : fallback.value_or(L""));
    e.set_attribute("value", item ? item.get_attribute("value") : text);
}

} // namespace ORDIK_MODULE_NS
