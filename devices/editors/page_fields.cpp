/*
 * Fills and reads the controls of editor pages: option lists, menus, radio groups, address fields,
 * captions and table rows. Setters and getters share conventions and must change together:
 * set_select_value parks an unlisted number in the element's "value" attribute, and get_int_value
 * looks there when the control has no choice of its own. Menu dropdowns keep their value in the
 * same attribute, their item being found through a menus cache that can serve several calls.
 */
#include "editors/page_fields.hpp"

#include "common/device.hpp"
#include "common/exporter.hpp"
#include "common/unit.hpp"
#include "editors/enum_options.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"
#include "platform/win/window.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace kit {

namespace {

// Quotes and backslashes are escaped so that a value cannot end the quoted string early: a'b
// becomes [value='a\'b'].
std::string quoted_value_selector(const std::wstring& v)
{
    std::string escaped;
    for (char c : platform::sys::wide_to_utf8(v)) {
        if (c == '\'' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return "[value='" + escaped + "']";
}

// Looks at direct children only, so a caption nested deeper, say inside a popup, is not taken for
// the element's own. The result is an empty element when there is none.
hl::element child_of_type(const hl::element& e, const char* tag)
{
    for (unsigned i = 0, n = e.children_count(); i < n; ++i)
        if (hl::element c = e.child(i); c.get_element_type() == tag)
            return c;
    return {};
}

// Decimal text of an integer attribute; nullopt when it is no integer.
std::optional<int> integer_of(const std::wstring& text)
{
    const hl::value v = hl::value::from_string(text);
    return v.is_int() ? std::optional<int>(v.get(0)) : std::nullopt;
}

} // namespace

void show_document_caption(const hl::element& on_page, const std::wstring& designation)
{
    namespace win = platform::win;
    win::HWND editor_window = win::window_of(on_page);
    win::HWND document = editor_window ? editor_window->parent() : nullptr;
    if (!document)
        return;
    std::wstring caption = designation;
    const std::wstring old = document->text();
    // The last dash is used, since the designation may contain dashes itself: "A - B - plant.oxf"
    // with the new designation "C" becomes "C - plant.oxf".
    if (const auto dash = old.rfind(L" - "); dash != std::wstring::npos) {
        const std::wstring file = old.substr(dash + 3);
        // A tail that is not a file name is dropped with the old caption. The extension is
        // compared case by case, and at least one character must precede it.
        if (file.size() > 4 && file.compare(file.size() - 4, 4, L".oxf") == 0)
            caption += L" - " + file;
    }
    document->set_text(caption);
}

void show_document_title(const hl::element& on_page, const std::wstring& designation)
{
    namespace win = platform::win;
    win::HWND editor_window = win::window_of(on_page);
    win::HWND document = editor_window ? editor_window->parent() : nullptr;
    if (!document)
        return;
    const std::wstring old = document->text();
    // Here the first dash counts, and everything from it on is kept: "A - B - plant.oxf" becomes
    // "C - B - plant.oxf".
    const auto dash = old.find(L" - ");
    document->set_text(dash == std::wstring::npos ? designation : designation + old.substr(dash));
}

void show_unit_report(const hl::element& e, const ::device& dev, const ::unit& u)
{
    if (!e)
        return;
    std::ostringstream text;
    // Without an exporter the text stays empty, which clears the element below instead of leaving
    // an earlier report on show.
    if (const exporter* writer = dev.exp())
        writer->write_report(text, dev, &u);
    hl::element shown = e;
    if (text.str().empty())
        shown.clear();
    else
        shown.set_html(text.str(), hl::SIH_REPLACE_CONTENT);
}

void append_option(const hl::element& list, const std::wstring& text, int key, bool active, bool dsc)
{
    if (!list)
        return;
    hl::element option = hl::element::create("option", text);
    hl::element(list).append(option);
    option.set_attribute("value", std::to_wstring(key));
    if (active)
        option.set_attribute("active", L"");
    if (dsc)
        option.set_attribute("dsc", L"");
}

void add_shift_start_options(const hl::element& list)
{
    for (int i = 0; i <= 144; ++i) {
        // Key 72 stands for zero; key 0 gives -720 minutes, shown as "-12:00", and key 81 gives
        // 90, shown as "+01:30".
        const int minutes = (i - 72) * 10;
        // The sign is printed apart from the hours, because -30 / 60 is 0 and would lose it.
        const wchar_t sign = minutes < 0 ? L'-' : minutes == 0 ? L' ' : L'+';
        append_option(
            list, (boost::wformat(L"%c%02d:%02d") % sign % (std::abs(minutes) / 60) % (std::abs(minutes) % 60)).str(),
            i, false, false);
    }
}

void append_none_option(const hl::element& list, int value)
{
    append_option(list, L"нет", value, false, false);
}

void append_channel_option(const hl::element& list, const std::wstring& name, const std::wstring& description,
                           bool two_columns, int key, bool active, bool dsc)
{
    if (!list)
        return;
    if (!two_columns || description.empty()) {
        append_option(list, description.empty() ? name : name + L" - " + description, key, active, dsc);
        return;
    }
    // The option is added without text and fetched back as the last child, as append_option
    // returns nothing; the two paragraphs then form the columns.
    append_option(list, {}, key, active, dsc);
    hl::element option = list.last_child();
    option.append(hl::element::create("p", name));
    option.append(hl::element::create("p", description));
}

void set_select_value(const hl::element& list, int value, const std::wstring& fallback)
{
    if (!list)
        return;
    hl::element e = list;
    if (e.find_first("option" + quoted_value_selector(std::to_wstring(value)))) {
        set_control_value(e, hl::value(value));
        // An attribute left from an earlier unlisted value would be read by get_int_value if the
        // listed value is -1.
        e.remove_attribute("value");
        return;
    }
    // An unlisted value, say 42, leaves the control at -1, while the attribute keeps "42" and the
    // caption shows the fallback.
    set_control_value(e, hl::value(-1));
    e.set_attribute("value", std::to_wstring(value));
    set_caption(e, fallback);
}

void set_kept_choice(const hl::element& list, int value)
{
    hl::element options = options_of(list);
    if (!options)
        return;
    // An unlisted value gets an option with blank text, so the control can hold it and give it
    // back.
    if (!options.find_first("option" + quoted_value_selector(std::to_wstring(value))))
        append_option(options, L"", value, false, false);
    set_control_value(list, hl::value(value));
}

void show_kept_choice(const hl::element& list, int value)
{
    // Blank options from earlier calls go first; otherwise they would pile up as the shown value
    // changes.
    if (hl::element options = options_of(list))
        for (hl::element o : options.find_all("option"))
            if (o.text().empty())
                o.destroy();
    set_kept_choice(list, value);
}

int get_int_value(const hl::element& e)
{
    // A choice from the list replaces the unlisted value set_select_value kept.
    const hl::value chosen = control_value(e);
    if (chosen.is_int() && chosen.get(0) != -1)
        return chosen.get(0);
    if (e.has_attribute("value")) {
        const std::wstring text = e.get_attribute("value");
        const auto v = integer_of(text);
        // An attribute that is no integer reads as 0; one holding -1 falls through to the
        // control's own value.
        if (!v || *v != -1)
            return v.value_or(0);
    }
    return chosen.is_int() ? chosen.get(0) : -1;
}

hl::value get_value_attr(const hl::element& e)
{
    return e.has_attribute("value") ? hl::value::from_string(e.get_attribute("value")) : hl::value();
}

hl::element menus::of(const hl::element& dropdown)
{
    std::wstring selector = dropdown.get_attribute("menu");
    // Results are kept by selector text, empty ones included, so a menu that replaces another in
    // the page after the first lookup is not noticed by the same menus object.
    for (const auto& [s, menu] : found_)
        if (s == selector)
            return menu;
    const hl::element menu = dropdown.root().find_first(selector);
    found_.emplace_back(std::move(selector), menu);
    return menu;
}

void set_menu_value(const hl::element& dropdown, const hl::value& value, const std::optional<std::wstring>& fallback)
{
    // The cache lives for this one call; a caller setting many dropdowns can pass its own to the
    // other overload and search the page once per menu.
    menus once;
    set_menu_value(dropdown, value, fallback, once);
}

void set_menu_value(const hl::element& dropdown, const hl::value& value, const std::optional<std::wstring>& fallback,
                    menus& lookup)
{
    if (!dropdown)
        return;
    hl::element e = dropdown;
    const std::wstring text = value.to_string();
    const hl::element menu = lookup.of(e);
    hl::element item = menu ? menu.find_first(quoted_value_selector(text)) : hl::element();
    // Without a fallback an unknown value turns into the item for 0, and the attribute written
    // below becomes "0" too. With a fallback, the attribute keeps the unknown value and just the
    // caption differs.
    if (!item && !fallback && menu)
        item = menu.find_first("[value='0']");
    // A selector cell without a caption shows the choice as its own text.
    hl::element caption = child_of_type(e, "caption");
    (caption ? caption : e).set_text(item ? item.text() : fallback.value_or(L""));
    e.set_attribute("value", item ? item.get_attribute("value") : text);
}

void enable_option(const hl::element& e, bool direct, int value, bool enabled)
{
    // With direct set, the options are children of e itself, otherwise of its popup.
    const hl::element holder = direct ? e : child_of_type(e, "popup");
    for (unsigned i = 0, n = holder.children_count(); i < n; ++i) {
        hl::element option = holder.child(i);
        // Options without an integer value never match, and the loop runs on, so every option with
        // this value changes.
        if (integer_of(option.get_attribute("value")) != value)
            continue;
        // The attribute greys the option in the page's style; the state keeps it from being chosen.
        if (enabled) {
            option.remove_attribute("disabled");
            option.set_state(0, hl::STATE_DISABLED);
        } else {
            option.set_attribute("disabled", L"");
            option.set_state(hl::STATE_DISABLED, 0);
        }
    }
}

void set_radio_value(const hl::element& e, const hl::value& value)
{
    const auto radios = e.find_all("[type='radio']");
    const auto chosen =
        std::find_if(radios.begin(), radios.end(), [&](const hl::element& r) { return get_value_attr(r) == value; });
    // A value that no radio carries leaves the present choice untouched.
    if (chosen == radios.end())
        return;
    // The engine groups radios only when the user clicks one; a value set by code unchecks the rest itself.
    for (const hl::element& radio : radios)
        if (!(radio == *chosen) && control_value(radio).get(false))
            set_control_value(radio, hl::value(false));
    set_control_value(*chosen, hl::value(true));
}

hl::value get_radio_value(const hl::element& e)
{
    for (const hl::element& radio : e.find_all("[type='radio']")) {
        const hl::value checked = control_value(radio);
        // The checked state is accepted as a boolean or as a nonzero integer; with no radio
        // checked the result is an empty value.
        if ((checked.is_bool() && checked.get(false)) || (checked.is_int() && checked.get(0) != 0))
            return get_value_attr(radio);
    }
    return {};
}

void set_ip_mask(const hl::element& e)
{
    auto group = [] {
        return hl::value::make_map({{hl::value(L"type"), hl::value(L"integer")},
                                    {hl::value(L"width"), hl::value(3)},
                                    {hl::value(L"min"), hl::value(0)},
                                    {hl::value(L"max"), hl::value(255)},
                                    {hl::value(L"leading-zero"), hl::value(false)}});
    };
    // Four number groups with dots between them; set_ip_value and get_ip_value exchange an array
    // of four numbers in the same order.
    hl::value::array layout{group(), hl::value(L"."), group(), hl::value(L"."), group(), hl::value(L"."), group()};
    e.xcall("mask", {hl::value(std::move(layout))});
}

void set_ip_value(const hl::element& e, const boost::asio::ip::address_v4& address)
{
    hl::value::array bytes;
    for (unsigned char b : address.to_bytes())
        bytes.push_back(hl::value(int(b)));
    set_control_value(e, hl::value(std::move(bytes)));
}

boost::asio::ip::address_v4 get_ip_value(const hl::element& e)
{
    const hl::value v = control_value(e);
    boost::asio::ip::address_v4::bytes_type bytes{};
    for (int i = 0; i < 4; ++i) {
        const hl::value b = v.get_item(i);
        // A group that holds no integer counts as 0.
        bytes[i] = static_cast<unsigned char>(b.is_int() ? b.get(0) : 0);
    }
    return boost::asio::ip::address_v4(bytes);
}

void set_caption(const hl::element& e, const std::wstring& text)
{
    if (hl::element caption = child_of_type(e, "caption"))
        caption.set_text(text);
}

void set_maxlength(const hl::element& e, int n)
{
    if (!e)
        return;
    // The limit goes on the caption as well as on the element, where the element has one.
    if (hl::element caption = child_of_type(e, "caption"))
        caption.set_attribute("maxlength", std::to_wstring(n));
    hl::element(e).set_attribute("maxlength", std::to_wstring(n));
}

void show_copied_text(const hl::element& e, const std::wstring& text)
{
    std::wstring t = text;
    const std::wstring most = field_param(e, "maxlength").value_or(L"");
    // A missing or non-numeric limit converts to 0 and means no cut.
    if (const long n = std::wcstol(most.c_str(), nullptr, 10); n > 0 && t.size() > std::size_t(n))
        t.resize(std::size_t(n));
    // Trimming follows the cut, which may itself end on a space: "Pump 12" limited to 5 is cut to
    // "Pump " and stored as "Pump". For a text of spaces alone npos + 1 is 0, so it becomes empty.
    t.erase(t.find_last_not_of(L' ') + 1);
    set_control_value(e, hl::value(t));
}

std::wstring get_meas_caption(const hl::element& dropdown)
{
    const hl::element caption = child_of_type(dropdown, "caption");
    return caption ? caption.text().substr(0, 6) : std::wstring();
}

bool held_alike(const std::wstring& a, const std::wstring& b)
{
    // Texts are equal when korstr gives the same result for both, even if they differ as typed.
    return unit::korstr(a) == unit::korstr(b);
}

void append_rows_impl(const hl::element& table, std::string row, int count)
{
    if (!table)
        return;
    // Rows of a table live in its body, whether the page wrote one or the parser added it.
    hl::element rows_holder = table;
    if (hl::element last = table.last_child(); last && last.get_element_type() == "tbody")
        rows_holder = last;
    // With no row given, the last existing row is the pattern and counts towards count, so a count
    // of 3 adds two copies. An empty table offers no pattern and stays empty.
    if (row.empty()) {
        hl::element last = rows_holder.last_child();
        row = last ? last.get_html(true) : std::string();
        --count;
    }
    // This also keeps a negative count out of the size computed for reserve.
    if (count <= 0 || row.empty())
        return;
    std::string rows;
    rows.reserve(row.size() * count);
    for (int i = 0; i < count; ++i)
        rows += row;
    // The rows are joined beforehand and added after the existing ones in a single insertion.
    rows_holder.set_html(rows, hl::SIH_APPEND_AFTER_LAST);
}

} // namespace kit
