#include "common/exporter.hpp"

#include "common/message_text.hpp"
#include "common/text.hpp"

void exporter::open_tag(std::ostream& os, const char* name)
{
    os << '<' << name << '>';
}

void exporter::close_tag(std::ostream& os, const char* name)
{
    os << "</" << name << ">\n";
}

void exporter::tag(std::ostream& os, const char* name, const wchar_t* text)
{
    tag(os, name, std::wstring(text));
}

void exporter::tag(std::ostream& os, const char* name, const std::wstring& text)
{
    open_tag(os, name);
    os << utf16_to_utf8(text);
    close_tag(os, name);
}

void exporter::tag(std::ostream& os, const char* name, const boost::wformat& text)
{
    tag(os, name, text.str());
}

std::wstring exporter::boolstr(bool value)
{
    return common::message_text(value ? common::msg::yes : common::msg::no);
}

std::wstring exporter::enabled_str(bool value)
{
    return common::message_text(value ? common::msg::active : common::msg::inactive);
}

std::wstring exporter::channel_caption(const std::wstring& name, const std::wstring& descr, const std::wstring& extra,
                                       bool enabled)
{
    std::wstring caption = name;
    if (!descr.empty())
        caption += L" \"" + descr + L"\"";
    if (!extra.empty())
        caption += L", " + extra;
    return caption + L" - " + enabled_str(enabled);
}
