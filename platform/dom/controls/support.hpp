/*
 * Stateless inline helpers that read the node tree and its styles on behalf of controls. The walks
 * hand back raw node pointers that hold no reference, so a result lasts only as long as something
 * else keeps the node. Text conversions report bad input through an empty result rather than a
 * default, leaving the choice to the caller.
 */
#pragma once
// What the built-in controls share: parameters, numbers, filters, options, menu items.

#include "platform/dom/control.hpp"
#include "platform/dom/node.hpp"
#include "platform/dom/selector.hpp"
#include "platform/dom/view.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cwctype>
#include <optional>

namespace htmlayout::builtin {

using platform::sys::wide_to_utf8;

inline element el(node& n)
{
    return element(&n);
}

inline bool ctrl(unsigned alt)
{
    return alt & CONTROL_KEY_PRESSED;
}
inline bool shift(unsigned alt)
{
    return alt & SHIFT_KEY_PRESSED;
}

// Attribute first, then the style attribute with a leading "-".
inline std::wstring param(node& n, const char* name)
{
    // A present attribute wins even when its value is empty; the style is asked only when the
    // attribute is absent.
    element e(&n);
    if (e.has_attribute(name))
        return e.get_attribute(name);
    return e.get_style_attribute((std::string("-") + name).c_str());
}

// A comma counts as the decimal point, so "1,5" gives 1.5, while "1,234.5" turns into "1.234.5"
// and is refused at the second point. Trailing spaces pass, but any other rest, as in "12 px",
// makes the whole text no number.
inline std::optional<double> number_of(const std::wstring& s)
{
    if (s.empty())
        return std::nullopt;
    std::string t = wide_to_utf8(s);
    for (auto& c : t)
        if (c == ',')
            c = '.';
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    // strtod leaves end at the start when it read nothing; without this test a text of spaces
    // would pass as 0.
    if (end == t.c_str())
        return std::nullopt;
    while (*end == ' ')
        ++end;
    if (*end)
        return std::nullopt;
    return d;
}

// "0~9A~Fa~f,-": characters and ranges a field takes.
inline bool filter_accepts(const std::wstring& filter, wchar_t c)
{
    // No filter means no restriction.
    if (filter.empty())
        return true;
    for (std::size_t i = 0; i < filter.size(); ++i) {
        // A range needs a character on both sides of the "~". In "a~" the test fails, so both
        // characters count as themselves.
        if (i + 2 < filter.size() && filter[i + 1] == L'~') {
            if (c >= filter[i] && c <= filter[i + 2])
                return true;
            // Together with the loop's own step this moves past all three characters of the range.
            i += 2;
        } else if (filter[i] == c) {
            return true;
        }
    }
    return false;
}

inline bool is_option(const node* n)
{
    return n->is_element() && n->tag == "option";
}

// Appends in document order and also goes inside options and other elements, so grouped options
// are found. out is not cleared first.
inline void all_options(node* n, std::vector<node*>& out)
{
    for (auto& c : n->children) {
        if (!c->is_element())
            continue;
        if (is_option(c.get()))
            out.push_back(c.get());
        all_options(c.get(), out);
    }
}

// Climbs from the target, so a hit on something inside an option finds that option. The list
// itself is not tested, and a null target gives null.
inline node* option_of(node* target, node* list)
{
    for (node* p = target; p && p != list; p = p->parent)
        if (is_option(p))
            return p;
    return nullptr;
}

// Without a value attribute the option's text stands in for it; an empty attribute still counts as
// present.
inline value option_value(node* o)
{
    if (const std::wstring* v = o->find_attribute("value"))
        return value::from_string(*v);
    return value(element(o).text());
}

// Values that differ in type still match when their text is the same.
inline bool same_value(const value& a, const value& b)
{
    if (a == b)
        return true;
    return a.to_string() == b.to_string();
}

inline bool is_menu_item(view& v, node* n)
{
    if (!n->is_element())
        return false;
    if (n->tag == "li" || n->tag == "option")
        return true;
    // The tag is tested first, so style is looked up only for other elements.
    const std::wstring* role = v.style_of(n)->find("role");
    return role && *role == L"menu-item";
}

} // namespace htmlayout::builtin
