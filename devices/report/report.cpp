/*
 * Produces the HTML of a configuration report: value texts, headings, lists, tables and the frame
 * around them. Headings, list items and text cells all go through text_tag, which escapes them
 * with html_text, while markup_row and number_cell write their argument as it stands. indent and
 * table open their element in the constructor and close it in the destructor, so the scope of the
 * object decides what is nested in it. write_frame calls the section writers in vector order.
 */
#include "report/report.hpp"

#include "common/message_text.hpp"
#include "model/real.hpp"

#include "platform/sys/utf8.hpp"
#include "common/unit.hpp"

#include <cstdio>
#include <exception>

namespace kit {

std::wstring protocol_text(protocol::params const& p)
{
    std::wstring text = p.type_str(false);
    std::wstring const label = common::message_text(common::msg::protocol_label);
    // A text without the label is returned whole.
    if (text.starts_with(label))
        text.erase(0, label.size());
    return text;
}

std::wstring html_text(std::wstring const& text)
{
    std::wstring s;
    s.reserve(text.size());
    // Each source character is replaced once, so the ampersands of the references are not escaped
    // again: "a<b&c" gives "a&lt;b&amp;c". Quotes stay as they are, so the result suits element
    // content, not attribute values.
    for (wchar_t c : text) {
        switch (c) {
        case L'&': s += L"&amp;"; break;
        case L'<': s += L"&lt;"; break;
        case L'>': s += L"&gt;"; break;
        default: s += c;
        }
    }
    return s;
}

void text_tag(std::ostream& out, char const* name, std::wstring const& text)
{
    exporter::tag(out, name, html_text(text));
}

std::wstring float_str(float v)
{
    char buf[32];
    // "%g" keeps at most six significant digits, so even "-1.17549e-38" fits the buffer with room
    // to spare.
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

std::wstring real_str(float v)
{
    return float_str(rounded(v));
}

std::wstring time_str(long hours, long minutes, long seconds)
{
    // Nothing is carried between the fields: 1, 5, 9 gives "01:05:09" and 0, 90, 5 gives
    // "00:90:05".
    return fmt(L"%02d:%02d:%02d", hours, minutes, seconds);
}

std::wstring scale_str(scale const& s)
{
    return L"[" + real_str(s.low()) + L" .. " + real_str(s.high()) + L"]";
}

void h2(std::ostream& out, std::wstring const& text)
{
    text_tag(out, "h2", text);
}
void h3(std::ostream& out, std::wstring const& text)
{
    text_tag(out, "h3", text);
}
void h4(std::ostream& out, std::wstring const& text)
{
    text_tag(out, "h4", text);
}

void markup_row(std::ostream& out, std::wstring const& html)
{
    exporter::tag(out, "p", html);
}

indent::indent(std::ostream& out) : out_(out), unwinding_(std::uncaught_exceptions())
{
    exporter::open_tag(out_, "p style='margin-left: 1em;'");
}

indent::~indent()
{
    // An equal count means the scope ended normally. Comparing with the count saved at
    // construction, not with zero, keeps this right for a block made while another exception is
    // already unwinding.
    if (std::uncaught_exceptions() == unwinding_)
        exporter::close_tag(out_, "p");
}

void list(std::ostream& out, std::wstring const& title, std::vector<std::wstring> const& items)
{
    text_tag(out, "p", title);
    exporter::open_tag(out, "ul");
    for (auto const& i : items)
        text_tag(out, "li", i);
    exporter::close_tag(out, "ul");
}

void item(std::ostream& out, std::wstring const& text)
{
    text_tag(out, "li", text);
}

table::table(std::ostream& out, std::vector<std::wstring> const& header)
    : out_(out), unwinding_(std::uncaught_exceptions())
{
    exporter::open_tag(out_, "table .bord");
    exporter::open_tag(out_, "tr");
    for (auto const& h : header)
        text_tag(out_, "th", h);
    exporter::close_tag(out_, "tr");
}

table::~table()
{
    if (std::uncaught_exceptions() == unwinding_)
        exporter::close_tag(out_, "table");
}

void table::begin_row()
{
    // Incremented first, so the first row is 1. Rows begun with an explicit number leave this
    // counter alone.
    begin_row(++rows_);
}

void table::begin_row(unsigned number)
{
    exporter::open_tag(out_, "tr");
    exporter::open_tag(out_, "td");
    out_ << number;
    exporter::close_tag(out_, "td");
}

void table::text_cell(std::wstring const& text)
{
    text_tag(out_, "td", text);
}

void table::number_cell(std::wstring const& text)
{
    exporter::open_tag(out_, "td");
    // Not escaped, so pass only texts free of markup characters, such as the results of real_str.
    out_ << platform::sys::wide_to_utf8(text);
    exporter::close_tag(out_, "td");
}

void table::end_row()
{
    exporter::close_tag(out_, "tr");
}

void write_frame(std::ostream& out, unit const& dev, unit const* which, std::vector<report_section> const& sections,
                 wchar_t const* table_rule)
{
    // Units are compared by address. A single section is written bare, without the html frame or
    // its h1 heading, and the first match ends the search.
    if (which != &dev) {
        for (auto const& s : sections)
            if (s.part == which) {
                s.write(out);
                return;
            }
        return;
    }
    exporter::open_tag(out, "html");
    exporter::open_tag(out, "head");
    text_tag(out, "title", dev.name());
    out << "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\n";
    // The header row has th cells, which the td rules don't reach; the second row, the first one
    // with td cells, therefore draws the top border.
    exporter::tag(
        out, "style",
        table_rule
            + std::wstring(
                L"table.bord td { border-left: 1px solid threedshadow; border-bottom: 1px solid threedshadow; }"
                L"table.bord tr:nth-child(2) td { border-top: 1px solid threedshadow; }"
                L"table.bord td:last-child { border-right: 1px solid threedshadow; }"
                L"table.bord td { min-width: 120px; text-align: center; }"));
    exporter::close_tag(out, "head");
    exporter::open_tag(out, "body");
    for (auto const& s : sections) {
        // The part is dereferenced here, so it must not be null in a whole document.
        text_tag(out, "h1", s.part->name());
        s.write(out);
    }
    exporter::close_tag(out, "body");
    exporter::close_tag(out, "html");
}

} // namespace kit
