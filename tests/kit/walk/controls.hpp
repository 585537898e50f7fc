#pragma once
// The controls a page shows outside its list, as the walk finds, names and samples them.

#include "kit/narrow.hpp"
#include "kit/page_fixture.hpp"

#include "platform/sys/utf8.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace page_walk {

namespace hl = ::htmlayout;

using test_text::narrow;

// What a control is, as the walk uses it.
enum class kind { text, formula, number, select, check, radio, address, hex, time, masked, menu, other };

inline constexpr const char* control_selector =
    "input, widget, select, textarea, button[type='checkbox'], "
    "button[type='radio'], td.input-real, td.input-time, .popupsel";

// A cell of a grid's rows past the first that holds cells: the rows of a grid are alike, one stands
// for them all. A cell with a name of its own is a field of its own (a row of a property table).
inline bool later_row(const hl::element& e)
{
    if (e.get_element_type() != "td" || e.has_attribute("name"))
        return false;
    const hl::element row = e.parent();
    const hl::element table = row ? row.parent() : hl::element();
    if (!table)
        return false;
    for (unsigned i = 0, n = table.children_count(); i < n; ++i)
        if (const hl::element r = table.child(i); r.find_first("td"))
            return r != row;
    return false;
}

// The controls of a page outside its list, the outermost of nested ones, in document order.
inline std::vector<hl::element> controls_of(const hl::element& root)
{
    std::vector<hl::element> out;
    for (const hl::element& e : root.find_all(control_selector)) {
        if (e.select_parent(".nav") || later_row(e))
            continue;
        if (const hl::element up = e.parent(); up && up.select_parent(control_selector))
            continue;
        out.push_back(e);
    }
    return out;
}

// A control's name in the walk's messages and table: its name, or "limit=" and its set point,
// or its tag and type; with its place among controls named alike where there are several.
inline std::string id_of(const std::vector<hl::element>& all, std::size_t index)
{
    auto base = [](const hl::element& e) {
        if (e.has_attribute("name"))
            return narrow(e.get_attribute("name"));
        if (e.has_attribute("limit"))
            return "limit=" + narrow(e.get_attribute("limit"));
        // A grid cell: the grid's name and the cell's column.
        if (const hl::element row = e.get_element_type() == "td" ? e.parent() : hl::element())
            if (const hl::element table = row.select_parent("table"); table && table.has_attribute("name"))
                return narrow(table.get_attribute("name")) + "[" + std::to_string(e.index() + 1) + "]";
        return e.get_element_type() + ":" + narrow(e.get_attribute("type"));
    };
    const std::string b = base(all[index]);
    unsigned same = 0, before = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (base(all[i]) == b) {
            ++same;
            if (i < index)
                ++before;
        }
    return same > 1 ? b + "#" + std::to_string(before + 1) : b;
}

// The control at index of the page's controls, with its name; none past the last.
inline hl::element control_at(const hl::element& root, std::size_t index, std::string& id)
{
    const auto all = controls_of(root);
    if (index >= all.size())
        return {};
    id = id_of(all, index);
    return all[index];
}

inline bool usable(const hl::element& e)
{
    return e.enabled() && e.visible() && !e.get_state(hl::STATE_DISABLED) && !e.has_attribute("readonly");
}

// The items of a menu a cell opens: options, or the cells of a palette.
inline constexpr const char* menu_items = "option, td[value]";

// The menu a cell that chooses through a menu opens.
inline hl::element menu_of(const hl::element& e)
{
    const hl::element root = e.root();
    return root ? root.find_first(narrow(e.get_attribute("menu"))) : hl::element();
}

// The items a list offers: those of `items` under it with a value, none disabled. A page's list of
// items is offered_items(root, nav_items).
inline constexpr const char* nav_items = ".nav option";
inline std::vector<hl::element> offered_items(const hl::element& list, const char* items = "option")
{
    std::vector<hl::element> out;
    for (const hl::element& o : list.find_all(items))
        if (o.has_attribute("value") && !o.get_state(hl::STATE_DISABLED) && !o.has_attribute("disabled"))
            out.push_back(o);
    return out;
}

// The options of a list a user can choose, its own one left out, sampled where there are many.
inline std::vector<hl::value> options_to_choose(const hl::element& e, const hl::value& now,
                                                const char* items = "option")
{
    std::vector<hl::value> all;
    for (const hl::element& o : offered_items(e, items)) {
        const hl::value v = hl::value::from_string(o.get_attribute("value"));
        if (v.to_string() != now.to_string())
            all.push_back(v);
    }
    constexpr std::size_t most = 4;
    if (all.size() <= most)
        return all;
    std::vector<hl::value> some;
    for (std::size_t i = 0; i < most; ++i)
        some.push_back(all[i * (all.size() - 1) / (most - 1)]);
    return some;
}

} // namespace page_walk
