/*
 * Builds one printable HTML document from a document name and a report's HTML. page_frame reads
 * the templ resource to see which of #header, #footer and #content it has; the template's own
 * markup does not reach the output. It then writes the page rules for right and left sheets,
 * followed by the report's own styles and body. The name is escaped twice over, by html_text for
 * the title and by css_string for the header, because the two places follow different syntax.
 */
#include "app/page_frame.hpp"

#include "common/exception.hpp"
#include "common/resource.hpp"

#include "platform/dom/element.hpp"
#include "platform/dom/view.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/algorithm/string/find.hpp>

namespace {

using platform::sys::wide_to_utf8;

// A text as a CSS string.
std::string css_string(const std::wstring& text)
{
    std::string out = "\"";
    for (char c : wide_to_utf8(text)) {
        // A style element ends at its closing tag even inside a CSS string, so no raw less-than
        // sign may get there. The space ends the hex escape; without it a following "a" would be
        // read as one more digit.
        if (c == '<') {
            out += "\\3c ";
            continue;
        }
        if (c == '"' || c == '\\')
            out += '\\';
        // A raw line break would end the CSS string early; a CR LF pair gives two escapes.
        if (c == '\n' || c == '\r') {
            out += "\\a ";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// The part of the report between the tags (case ignored); empty when absent.
std::string between(const std::string& html, const char* open, const char* close, bool whole_when_absent)
{
    auto o = boost::algorithm::ifind_first(html, open);
    if (o.empty())
        return whole_when_absent ? html : std::string();
    const auto start = html.find('>', static_cast<std::size_t>(o.begin() - html.begin()));
    if (start == std::string::npos)
        return {};
    // The last closing tag counts, so an earlier one inside the content stays in the result; with
    // none, the text runs to the end.
    auto c = boost::algorithm::ifind_last(html, close);
    const std::size_t end = c.empty() ? html.size() : static_cast<std::size_t>(c.begin() - html.begin());
    // With the opening tag's end at index 7 and the closing tag at 11, this takes 3 characters
    // from index 8. A closing tag that comes first gives an empty string.
    return end > start ? html.substr(start + 1, end - start - 1) : std::string();
}

std::string report_styles(const std::string& html)
{
    std::string styles;
    std::size_t from = 0;
    for (;;) {
        auto rest = boost::make_iterator_range(html.begin() + static_cast<std::ptrdiff_t>(from), html.end());
        auto range = boost::algorithm::ifind_first(rest, "<style");
        if (range.empty())
            break;
        const auto start = html.find('>', static_cast<std::size_t>(range.begin() - html.begin()));
        if (start == std::string::npos)
            break;
        auto tail = boost::make_iterator_range(html.begin() + static_cast<std::ptrdiff_t>(start), html.end());
        auto end = boost::algorithm::ifind_first(tail, "</style");
        // A style element that is never closed is left out.
        if (end.empty())
            break;
        styles += html.substr(start + 1, static_cast<std::size_t>(end.begin() - html.begin()) - start - 1) + "\n";
        from = static_cast<std::size_t>(end.end() - html.begin());
    }
    return styles;
}

} // namespace

std::string html_text(const std::wstring& text)
{
    std::string out;
    for (char c : wide_to_utf8(text)) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string page_frame(const std::wstring& document_name, const std::string& report_html)
{
    const res_buffer templ = res_data(L"templ", L"HTML");
    if (!templ.data)
        throw exception(std::wstring(L"Нет ресурса HTML templ"));
    htmlayout::view frame;
    frame.load_html(std::string_view(static_cast<const char*>(templ.data), templ.size));
    const htmlayout::element root = frame.root();
    const bool header = static_cast<bool>(root.find_first("#header"));
    const bool footer = static_cast<bool>(root.find_first("#footer"));
    const bool content = static_cast<bool>(root.find_first("#content"));

    // Header and footer repeat on every page as the sheet's margin boxes; a missing element of
    // the frame leaves its part out.
    std::string page =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + html_text(document_name) + "</title><style>\n";
    page += "@page { margin: 3mm; }\n";
    // The text ends in an unfinished vertical-align, so its value must be appended first. The zero
    // border-width has to precede the 1px of a single side, or it would reset it.
    const std::string rule =
        "border-color: gray; border-style: solid; border-width: 0; font-size: 10pt; vertical-align: ";
    // For the right sheet the left margin becomes 3mm + 20pt and the right one 3mm + 10pt; without
    // #content both keep the 3mm set above.
    auto side = [&](const char* parity, const char* number_box, const char* wide, const char* narrow) {
        page += std::string("@page :") + parity + " {";
        if (content)
            page += std::string(" margin-") + wide + ": calc(3mm + 20pt); margin-" + narrow + ": calc(3mm + 10pt);";
        if (header)
            page += " @top-left { content: " + css_string(document_name) + "; " + rule
                    + "bottom; border-bottom-width: 1px; width: 100%; }";
        if (footer)
            page += std::string(" @") + number_box + " { content: counter(page); " + rule
                    + "top; border-top-width: 1px; width: 100%; text-align: "
                    + (std::string(number_box) == "bottom-right" ? "right" : "left") + "; }";
        page += " }\n";
    };
    // The first sheet is a right-hand one: "even" in the frame's numbering from zero.
    side("right", "bottom-right", "left", "right");
    side("left", "bottom-left", "right", "left");
    // Coming last, the report's rules win over those above at equal specificity.
    page += report_styles(report_html);
    page += "</style></head><body>";
    if (content)
        page += between(report_html, "<body", "</body", true);
    page += "</body></html>";
    return page;
}
