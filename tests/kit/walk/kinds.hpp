#pragma once
// Each kind of control as one entry: how the walk finds it among a page's controls, the uses it
// makes of it, how a user types into it or empties it, what it shows, and how it is set back.
// A kind of control the walk does not know is one more entry.

#include "kit/walk/controls.hpp"
#include "kit/walk/uses.hpp"

#include "widgets/number_field.hpp"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace page_walk {

// What a field holds, as the module reads it.
using reader = hl::value (*)(const hl::element&);

struct kind_entry {
    kind k;
    // Whether a control is of the kind; the first entry that takes it is its kind.
    bool (*is)(const hl::element&);
    // The uses the walk makes of it.
    std::vector<use> (*uses)(const hl::element&, reader) = [](const hl::element&, reader) {
        return std::vector<use>{};
    };
    // Whether it is also emptied and left, where it shows something.
    bool empties = false;
    // The use as a user makes it: keys typed, an option chosen, a click.
    void (*type_into)(hl::view&, const hl::element&, const use&) = [](hl::view&, const hl::element&, const use&) {};
    // What it shows, as the walk compares it.
    std::wstring (*read)(const hl::element&, reader) = [](const hl::element& e, reader r) { return r(e).to_string(); };
    // Whether it shows the use, having shown `before`.
    bool (*shows)(const std::wstring& now, const use&, const std::wstring& before) =
        [](const std::wstring& now, const use& u, const std::wstring&) { return now == u.typed; };
    // The use as the walk's messages tell it.
    std::string (*told)(const use&) = [](const use& u) {
        return u.emptied ? std::string("emptied") : "typed \"" + narrow(u.typed) + "\"";
    };
    // A list's options: the element that holds them (none where it has none) and their selector.
    hl::element (*options)(const hl::element&) = nullptr;
    const char* items = "option";
    // Held by what it shows rather than by its value's text.
    bool held_as_shown = false;
    // Set back by a user as it was held.
    void (*put_back)(hl::view&, const hl::element&, const held&) =
        [](hl::view& v, const hl::element& e, const held& h) { v.user_value(e, hl::value(h.text)); };
    // Ticked or unticked rather than given a value.
    bool ticks = false;
};

namespace kinds {

inline std::wstring type_of(const hl::element& e)
{
    return e.get_attribute("type");
}

// Keys typed into a field, or the field emptied, and the field left.
inline void type_keys(hl::view& v, const hl::element& field, const use& u)
{
    v.set_focus(field);
    field.xcall("selectAll", {hl::value(true)});
    if (u.emptied)
        v.press(hl::VK_BACK);
    else
        v.type_text(u.typed);
    v.press(hl::VK_TAB);
}

// Digits only: each group steps on to the next when full.
inline void type_digits(hl::view& v, const hl::element& e, const use& u)
{
    std::wstring keys;
    for (wchar_t c : u.typed)
        if (c != L':' && c != L'-')
            keys += c;
    v.set_focus(e);
    v.press(hl::VK_HOME);
    v.type_text(keys);
    v.press(hl::VK_TAB);
}

inline std::wstring on_off(const hl::element& e, reader)
{
    return e.get_state(hl::STATE_CHECKED) ? L"on" : L"off";
}

inline std::wstring own_text(const hl::element& e, reader)
{
    return e.text();
}

inline bool shows_option(const std::wstring& now, const use& u, const std::wstring&)
{
    return now == u.option.to_string();
}

inline std::string told_option(const use& u)
{
    return "option " + narrow(u.option.to_string());
}

inline void put_value(hl::view& v, const hl::element& e, const held& h)
{
    v.user_value(e, h.value);
}

// Each option of a list the walk chooses, sampled.
inline std::vector<use> options_of(kind k, const hl::element& list, const hl::value& now, const char* items)
{
    std::vector<use> out;
    if (list)
        for (const hl::value& o : options_to_choose(list, now, items))
            out.push_back({k, {}, o, 0});
    return out;
}

// A number field: its lowest, middle and highest value, and one step above the lowest where it
// takes a fraction (the key filter takes the record's step).
inline std::vector<use> number_uses(const hl::element& e, reader r)
{
    const auto lo = kit::field_param(e, "minvalue");
    const auto hi = kit::field_param(e, "maxvalue");
    const std::wstring sep = kit::decimal_separator(e);
    // A field whose key filter has no separator takes whole numbers, whatever its format.
    const bool whole = kit::field_param(e, "filter") && sep.empty();
    const int decimals = whole ? 0 : std::max(0, kit::field_decimals(e));
    const double low = lo ? kit::parse_real(L".", *lo) : 0;
    // The digits a field takes are counted: a value of a wide integer part has fewer decimals.
    int most = 5;
    try {
        most = kit::field_max_digits(e);
    } catch (const std::invalid_argument&) {}
    const auto width = [](double v) { return int(std::to_string(static_cast<long long>(std::trunc(v))).size()); };
    const auto decimals_of = [&](double v) { return std::max(0, std::min(decimals, most - width(v))); };
    const auto own_step = kit::field_param(e, "step");
    const double step =
        own_step && decimals == 0 ? kit::parse_real(L".", *own_step) : std::pow(10.0, -decimals_of(low));
    std::vector<double> values{low};
    if (decimals > 0)
        values.push_back(low + step);
    if (hi) {
        const double high = kit::parse_real(L".", *hi);
        // The middle, at the field's own step.
        const double mid_step = own_step && decimals == 0 ? step : std::pow(10.0, -decimals_of((low + high) / 2));
        values.push_back(low + std::round((high - low) / 2 / mid_step) * mid_step);
        values.push_back(high);
    }
    const double now = number_of(r(e).to_string());
    std::vector<use> out;
    std::set<std::wstring> seen;
    for (double v : values) {
        const std::wstring t = number_text(v, decimals_of(v), sep);
        if (near(v, now) || !seen.insert(t).second)
            continue;
        out.push_back({kind::number, t, 0, v});
    }
    return out;
}

// A text typed into a text field or a formula, another where it already shows it.
template <kind K>
std::vector<use> text_uses(const hl::element& e, reader r)
{
    const std::wstring now = r(e).to_string();
    return std::vector<use>{{K, now == L"Ж7" ? L"Ж8" : L"Ж7", {}, 0}};
}

// A hexadecimal field: its lowest and highest value.
inline std::vector<use> hex_uses(const hl::element& e, reader r)
{
    const auto limit = [&](const char* name, int def) {
        const auto t = kit::field_param(e, name);
        return t ? int(kit::parse_real(L".", *t)) : def;
    };
    const hl::value now = r(e);
    std::vector<use> out;
    for (int v : {limit("minvalue", 0), limit("maxvalue", 65535)}) {
        wchar_t buf[16];
        std::swprintf(buf, 16, L"%X", unsigned(v));
        if (!now.is_int() || now.get(0) != v)
            out.push_back({kind::hex, buf, {}, double(v)});
    }
    return out;
}

// Each part of an address typed into its own box; emptied, its first byte is.
inline void type_address(hl::view& v, const hl::element& e, const use& u)
{
    if (u.emptied) {
        type_keys(v, e.find_first("caption"), u);
        return;
    }
    const auto parts = e.find_all("caption");
    std::wstring rest = u.typed + L".";
    for (const hl::element& part : parts) {
        const auto dot = rest.find(L'.');
        v.set_focus(part);
        part.xcall("selectAll", {hl::value(true)});
        v.type_text(rest.substr(0, dot));
        rest = rest.substr(dot + 1);
    }
    v.press(hl::VK_TAB);
}

// The cell opens its menu; the option is clicked there.
inline void choose_in_menu(hl::view& v, const hl::element& e, const use& u)
{
    v.click(e);
    if (const hl::element m = menu_of(e))
        for (const hl::element& o : m.find_all(menu_items))
            if (hl::value::from_string(o.get_attribute("value")).to_string() == u.option.to_string()) {
                v.click(o);
                break;
            }
}

} // namespace kinds

// The kinds in the order they are told apart.
inline const kind_entry kind_table[] = {
    {.k = kind::check,
     .is = [](const hl::element& e) { return kinds::type_of(e) == L"checkbox"; },
     .uses =
         [](const hl::element&, reader) {
             return std::vector<use>{{kind::check, {}, {}, 0}};
         },
     .type_into = [](hl::view& v, const hl::element& e, const use&) { v.click(e); },
     .read = kinds::on_off,
     .shows = [](const std::wstring& now, const use&, const std::wstring& before) { return now != before; },
     .told = [](const use&) { return std::string("ticked"); },
     .put_back =
         [](hl::view& v, const hl::element& e, const held& h) {
             if (e.get_state(hl::STATE_CHECKED) != h.checked)
                 v.click(e);
         },
     .ticks = true},
    {.k = kind::menu,
     .is = [](const hl::element& e) { return e.test(".popupsel"); },
     .uses = [](const hl::element& e, reader r) { return kinds::options_of(kind::menu, menu_of(e), r(e), menu_items); },
     .type_into = kinds::choose_in_menu,
     .shows = kinds::shows_option,
     .told = kinds::told_option,
     .options = menu_of,
     .items = menu_items,
     .put_back = kinds::put_value},
    {.k = kind::time,
     .is =
         [](const hl::element& e) {
             return e.test("td.input-time") || (!e.test("td.input-real") && kinds::type_of(e) == L"time");
         },
     .uses =
         [](const hl::element& e, reader) {
             std::vector<use> out;
             for (const wchar_t* t : {L"0:00:01", L"23:59:59"})
                 if (e.text() != t)
                     out.push_back({kind::time, t, {}, 0});
             return out;
         },
     .type_into = kinds::type_digits,
     .read = kinds::own_text,
     .put_back = kinds::put_value},
    {.k = kind::radio,
     .is = [](const hl::element& e) { return !e.test("td.input-real") && kinds::type_of(e) == L"radio"; },
     .uses =
         [](const hl::element& e, reader) {
             return e.get_state(hl::STATE_CHECKED) ? std::vector<use>{} : std::vector<use>{{kind::radio, {}, {}, 0}};
         },
     .type_into = [](hl::view& v, const hl::element& e, const use&) { v.click(e); },
     .read = kinds::on_off,
     .shows = [](const std::wstring& now, const use&, const std::wstring&) { return now == L"on"; },
     .told = [](const use&) { return std::string("clicked"); },
     .put_back = [](hl::view&, const hl::element&, const held&) {},
     .ticks = true},
    {.k = kind::select,
     .is =
         [](const hl::element& e) {
             const std::wstring type = kinds::type_of(e);
             return !e.test("td.input-real")
                    && (e.get_element_type() == "select" || type == L"select" || type == L"select-dropdown");
         },
     .uses = [](const hl::element& e, reader r) { return kinds::options_of(kind::select, e, r(e), "option"); },
     .type_into = [](hl::view& v, const hl::element& e, const use& u) { v.user_value(e, u.option); },
     .shows = kinds::shows_option,
     .told = kinds::told_option,
     .options = [](const hl::element& e) { return e; },
     .put_back = kinds::put_value},
    {.k = kind::address,
     .is = [](const hl::element& e) { return !e.test("td.input-real") && kinds::type_of(e) == L"ipaddress"; },
     .uses =
         [](const hl::element&, reader) {
             return std::vector<use>{{kind::address, L"10.1.2.3", {}, 0}};
         },
     .empties = true,
     .type_into = kinds::type_address,
     .shows =
         [](const std::wstring& now, const use& u, const std::wstring&) {
             std::wstring parts = L"[" + u.typed + L"]";
             for (auto& c : parts)
                 if (c == L'.')
                     c = L',';
             return now == parts;
         }},
    {.k = kind::hex,
     .is = [](const hl::element& e) { return !e.test("td.input-real") && kinds::type_of(e) == L"hex-number"; },
     .uses = kinds::hex_uses,
     .empties = true,
     // A hexadecimal field is typed into its group of digits.
     .type_into = [](hl::view& v, const hl::element& e,
                     const use& u) { kinds::type_keys(v, e.find_first("caption"), u); },
     .shows = [](const std::wstring& now, const use& u,
                 const std::wstring&) { return now == std::to_wstring(static_cast<long long>(u.number)); },
     .put_back = kinds::put_value},
    {.k = kind::masked,
     .is = [](const hl::element& e) { return !e.test("td.input-real") && kinds::type_of(e) == L"masked"; },
     // A MAC address, six groups of two hexadecimal digits.
     .uses =
         [](const hl::element& e, reader) {
             std::vector<use> out;
             if (const std::wstring now = e.text(); now.size() == 17 && now[2] == L'-')
                 out.push_back(
                     {kind::masked, now == L"02-1A-2B-3C-4D-5E" ? L"02-1A-2B-3C-4D-5F" : L"02-1A-2B-3C-4D-5E", {}, 0});
             return out;
         },
     .type_into = kinds::type_digits,
     .read = kinds::own_text,
     .put_back = kinds::put_value},
    {.k = kind::number,
     .is =
         [](const hl::element& e) {
             return e.test("td.input-real") || kinds::type_of(e) == L"number" || kit::field_param(e, "minvalue")
                    || kit::field_param(e, "maxvalue");
         },
     .uses = kinds::number_uses,
     .empties = true,
     .type_into = kinds::type_keys,
     .shows = [](const std::wstring& now, const use& u, const std::wstring&) { return near(number_of(now), u.number); },
     // A number is held as the field shows it: its value's text has a point where the field may
     // take only a comma.
     .held_as_shown = true},
    // A formula: typed into as a text, but emptied and left it takes back its text or is refused.
    {.k = kind::formula,
     .is =
         [](const hl::element& e) {
             return e.test(".formula") && (kinds::type_of(e) == L"textarea" || e.get_element_type() == "textarea");
         },
     .uses = kinds::text_uses<kind::formula>,
     .empties = true,
     .type_into = kinds::type_keys},
    {.k = kind::text,
     .is =
         [](const hl::element& e) {
             const std::wstring type = kinds::type_of(e);
             return type == L"text" || type == L"textarea" || e.get_element_type() == "textarea";
         },
     .uses = kinds::text_uses<kind::text>,
     .empties = true,
     .type_into = kinds::type_keys},
    {.k = kind::other, .is = [](const hl::element&) { return true; }},
};

inline const kind_entry& entry_of(kind k)
{
    for (const kind_entry& k_entry : kind_table)
        if (k_entry.k == k)
            return k_entry;
    return kind_table[std::size(kind_table) - 1];
}

inline const kind_entry& entry_of(const hl::element& e)
{
    for (const kind_entry& k_entry : kind_table)
        if (k_entry.is(e))
            return k_entry;
    return kind_table[std::size(kind_table) - 1];
}

inline kind kind_of(const hl::element& e)
{
    return entry_of(e).k;
}

template <class Traits>
std::vector<use> uses_of(const hl::element& e)
{
    return entry_of(e).uses(e, &Traits::value);
}

// A field that shows something, emptied and left.
template <class Traits>
std::optional<use> emptying_of(const hl::element& e)
{
    const kind_entry& k = entry_of(e);
    if (!k.empties || Traits::value(e).to_string().empty())
        return std::nullopt;
    return use{k.k, {}, {}, 0, true};
}

// The use made, as a user does.
inline void act(hl::view& v, const hl::element& e, const use& u)
{
    entry_of(u.k).type_into(v, e, u);
}

// What a control shows, as the walk compares it.
template <class Traits>
std::wstring shown(const hl::element& e)
{
    return entry_of(e).read(e, &Traits::value);
}

template <class Traits>
held hold(const hl::element& e)
{
    const kind_entry& k = entry_of(e);
    return {k.k, k.held_as_shown ? e.text() : Traits::value(e).to_string(), Traits::value(e),
            e.get_state(hl::STATE_CHECKED)};
}

inline void put_back(hl::view& v, const hl::element& e, const held& h)
{
    entry_of(h.k).put_back(v, e, h);
}

} // namespace page_walk
