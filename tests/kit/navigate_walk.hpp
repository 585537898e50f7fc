#pragma once
// The records of a module's own validation walked through its editor window as the validation
// list does on a double click. Each step turns a new document into one that gives the record,
// finds the record by its text among those the document's validation gives, hands it to the
// window and compares the page shown, the item selected in its list and the field focused with
// the step. A module's test is a table of steps; a module adds rows as its units land.

#include "common/unit.hpp"
#include "widgets/number_field.hpp"
#include "kit/page_fixture.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace navigate_walk {

namespace hl = ::htmlayout;

// No item of the page's list is looked at.
inline constexpr int any_item = -1;

template <class Device>
struct step {
    // What the step shows, for the failure message.
    const char* what;
    // Turns a new document into one whose validation gives the record.
    std::function<void(Device&)> make;
    // The record's text, or the start of it.
    std::wstring text;
    // The page (its root name) the window shows; empty: navigate answers false.
    std::string tab;
    // The value of the item selected in the page's list; any_item: not looked at.
    int item = any_item;
    // The name of the field focused ("td": a cell of a grid); empty: none.
    std::wstring field = {};
    // The row (from 1, below the header) and the cell of the focused cell of the grid of that name.
    std::string grid = {};
    int row = 0;
    unsigned cell = 2;
    // The part of the page (a selector) that holds the focused field, where two parts name their
    // fields alike; empty: not looked at.
    std::string scope = {};
};

// Adds a module's rows of one unit kind to its table.
template <class Step>
void append(std::vector<Step>& rows, std::vector<Step> more)
{
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The fields under root that hold the focus, the page's list left out.
inline std::vector<hl::element> focused_fields(const hl::element& root)
{
    std::vector<hl::element> fields;
    for (const hl::element& e : root.find_all("[name], [limit], td"))
        if (e.get_state(hl::STATE_FOCUS) && !e.test(".nav") && !e.test(".nav *"))
            fields.push_back(e);
    return fields;
}

// Their names: a set-point field without a name is "limit=" and its set point, a grid cell "td".
inline std::vector<std::wstring> focused(const hl::element& root)
{
    std::vector<std::wstring> names;
    for (const hl::element& e : focused_fields(root)) {
        if (e.has_attribute("name"))
            names.push_back(e.get_attribute("name"));
        else if (e.has_attribute("limit"))
            names.push_back(L"limit=" + e.get_attribute("limit"));
        else
            names.push_back(L"td");
    }
    return names;
}

inline std::string describe(const unit::validator& v)
{
    std::string out;
    for (const auto& r : v)
        out += "\n  " + std::to_string(r.cause()) + ": " + platform::sys::wide_to_utf8(r.descr());
    return out;
}

// The first record of the validation that starts with text.
inline const unit::validator::record* find_record(const unit::validator& v, const std::wstring& text)
{
    for (const auto& r : v)
        if (r.descr().starts_with(text))
            return &r;
    return nullptr;
}

// A step's change of the general settings: the device's are copied, changed by f and set back.
template <class Device, class F>
std::function<void(Device&)> with_general(F f)
{
    return [f](Device& d) {
        auto g = d.gen();
        f(g);
        d.set_gen(g);
    };
}

template <class Traits>
void walk_one(const step<typename Traits::device>& s, const std::function<typename Traits::device()>& fresh)
{
    using device = typename Traits::device;
    SCOPED_TRACE(s.what);
    device dev = fresh();
    s.make(dev);
    unit::validator v(dev);
    dev.validate(v);
    const unit::validator::record* r = find_record(v, s.text);
    ASSERT_TRUE(r) << "no record \"" << platform::sys::wide_to_utf8(s.text) << "\" among:" << describe(v);
    SCOPED_TRACE(platform::sys::wide_to_utf8(r->descr()) + " (" + std::to_string(r->cause()) + ")");
    page_fixture::editor_window<Traits> w(dev);
    const bool led = w.ed->navigate(*r);
    EXPECT_EQ(led, !s.tab.empty());
    if (s.tab.empty())
        return;
    EXPECT_TRUE(w.tab(s.tab).has_attribute("selected")) << s.tab;
    const hl::element page = w.page_root(s.tab);
    if (s.item != any_item) {
        EXPECT_EQ(::kit::control_value(page.find_first(".nav")).get(-100), s.item);
    }
    EXPECT_EQ(focused(page), s.field.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{s.field});
    if (!s.scope.empty()) {
        for (const hl::element& e : focused_fields(page)) {
            EXPECT_TRUE(e.test(s.scope + " *")) << "outside " << s.scope;
        }
    }
    if (!s.grid.empty()) {
        const auto rows = page.find_first("[name='" + s.grid + "']").find_all("tr");
        ASSERT_LT(std::size_t(s.row), rows.size());
        std::string at;
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (unsigned k = 0; k < rows[i].children_count(); ++k)
                if (rows[i].child(k).get_state(hl::STATE_FOCUS))
                    at += " " + std::to_string(i) + ":" + std::to_string(k);
        EXPECT_TRUE(rows[std::size_t(s.row)].child(s.cell).get_state(hl::STATE_FOCUS))
            << s.grid << " " << s.row << ":" << s.cell << ", focused:" << at;
    }
}

template <class Traits>
void walk(std::span<const step<typename Traits::device>> steps, const std::function<typename Traits::device()>& fresh)
{
    for (const auto& s : steps)
        walk_one<Traits>(s, fresh);
}

// A walk split into tests of a few steps each, so that they run side by side: the steps of one
// page in the order of the table, a page of many steps in parts.
inline constexpr std::size_t part_steps = 6;

// The page a step leads to, "none" where navigate answers false.
template <class Device>
std::string page_of(const step<Device>& s)
{
    return s.tab.empty() ? "none" : s.tab;
}

struct part {
    std::string page;
    // From 0: the steps from index × part_steps on among those of the page.
    std::size_t index = 0;
};

// A part's name: its page and, from the second part on, its number.
inline std::string name_of(const part& p)
{
    return p.index == 0 ? p.page : p.page + "_" + std::to_string(p.index + 1);
}

inline void PrintTo(const part& p, std::ostream* out)
{
    *out << name_of(p);
}

inline std::string part_name(const ::testing::TestParamInfo<part>& info)
{
    return name_of(info.param);
}

// The parts of a table, in the order of the pages' first steps.
template <class Device>
std::vector<part> parts(std::span<const step<Device>> steps)
{
    std::vector<std::string> pages;
    std::vector<std::size_t> counts;
    for (const auto& s : steps) {
        const auto at = std::find(pages.begin(), pages.end(), page_of(s));
        if (at == pages.end()) {
            pages.push_back(page_of(s));
            counts.push_back(1);
        } else {
            ++counts[std::size_t(at - pages.begin())];
        }
    }
    std::vector<part> out;
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (std::size_t n = 0; n * part_steps < counts[i]; ++n)
            out.push_back({pages[i], n});
    return out;
}

// The steps of one part.
template <class Traits>
void walk_part(std::span<const step<typename Traits::device>> steps, const part& p,
               const std::function<typename Traits::device()>& fresh)
{
    std::size_t i = 0, walked = 0;
    for (const auto& s : steps) {
        if (page_of(s) != p.page || i++ / part_steps != p.index)
            continue;
        ++walked;
        walk_one<Traits>(s, fresh);
    }
    EXPECT_GT(walked, 0u) << "no step in " << name_of(p);
}

} // namespace navigate_walk
