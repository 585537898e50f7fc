#pragma once
// Who refers to what in a document: the references its units hold to other items, read off the
// tree the device saves. A family's rows say which items refer, by which field, and to which list;
// each reference found keeps what its target is (the target item's saved text), so that after an
// edit elsewhere it can be told whether it still names the same item.

#include "kit/narrow.hpp"

#include "common/device.hpp"
#include "common/s11n/storage.hpp"
#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace references {

// One way of referring: the referring items (a path of node names from the document's root, each
// step every child of that name), the attributes they must hold for the field to refer (path and
// value, or "!" and a value it must not hold), the field (a path of node names below the item, "." the item's own value) and the list it numbers (a path from
// the root; alternatives joined by "|", the first whose holder is there), the number of the
// list's first item. A field with no list is a formula: what it
// refers to is its text.
struct row {
    const char* unit;
    std::vector<std::pair<const char*, const char*>> when;
    const char* field;
    const char* target = nullptr;
    int first = 0;
    // The number of items in use, where the list keeps more: a path from the root.
    const char* count = nullptr;
    // The number of referring items in use, where their list keeps more: an attribute of the
    // node that holds them.
    const char* used = nullptr;
    // The cause by which a record of the referring items' holder names the first of them, the
    // next ones following (a stage names its maps from 10).
    int cause_of_first = 1;
};

// The list a row names for the channels of a device: a number that names any channel, read by the
// family's own numbering.
inline constexpr char channels[] = "#channels";
// The same, as the document holds it for its controller: a firmware that numbers its channels in
// an older way keeps such fields in that numbering.
inline constexpr char held_channels[] = "#held_channels";

// What a channel number names in a device: its name and the saved text of its item, nothing where
// the number names no channel.
struct channel_item {
    std::string label, identity;
};
using channel_names = std::function<std::optional<channel_item>(const device&, long)>;

// A reference found: the referring item ("commands/command 3") and its field, the item referred
// to ("mschs/msch 2", or "none" past the list) and what that item is.
struct reference {
    std::string unit, field, target;
    std::wstring value;
    std::string identity;
    // The referring item's saved text, and the same without the field: what matches it across an edit.
    std::string text, key;
    // The saved text without the sizes the document holds apart (those its load would fit otherwise),
    // which the unit's own text may lack.
    std::string own;
    // Its number among the items of its list, from 1, and the cause by which a record of their
    // holder names it.
    int number = 0, cause = 0;
    // The row that found it, by its place among the rows.
    std::size_t row = 0;
    // The item does not meet the row's condition: it refers to nothing by that row.
    bool off = false;
};

using test_text::narrow;

inline std::vector<std::string> split_by(const char* path, char by)
{
    std::vector<std::string> out;
    std::string cur;
    for (const char* c = path; *c; ++c)
        if (*c == by) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += *c;
        }
    out.push_back(cur);
    return out;
}

inline std::vector<std::string> split(const char* path)
{
    return split_by(path, '/');
}

inline std::wstring wide(const std::string& s)
{
    return platform::sys::utf8_to_wide(s);
}

// The node at a path below node; null when a step is missing.
inline const s11n::storage* at(const s11n::storage& node, const char* path)
{
    const s11n::storage* n = &node;
    if (std::string_view(path) == ".")
        return n;
    for (const auto& step : split(path)) {
        auto it = n->find(wide(step));
        if (it == n->end())
            return nullptr;
        n = &*it;
    }
    return n;
}

// A node's content as one text: its value and children, recursively, with one child left out; with
// `held_sizes` off, without the sizes a document holds apart from the look.
inline std::string text_of(const s11n::storage& node, const s11n::storage* without = nullptr, bool held_sizes = true)
{
    std::string out = (&node == without ? std::string() : narrow(node.value_view())) + "{";
    for (const auto& c : node)
        if (&c != without && (held_sizes || (c.name_view() != L"held_width" && c.name_view() != L"held_height")))
            out += narrow(c.name_view()) + "=" + text_of(c, without, held_sizes) + ";";
    return out + "}";
}

// The items at a path from the root, with their labels ("mschs/msch 2 / element 5").
inline void items_at(const s11n::storage& node, const std::vector<std::string>& steps, std::size_t from,
                     const std::string& label, std::vector<std::pair<std::string, const s11n::storage*>>& out,
                     const char* used = nullptr)
{
    if (from == steps.size()) {
        out.emplace_back(label, &node);
        return;
    }
    const std::wstring name = wide(steps[from]);
    const bool listed = from > 0;
    unsigned i = 0, most = ~0u;
    if (used && from + 1 == steps.size())
        if (const auto it = node.find(wide(used)); it != node.end())
            most = unsigned(std::stoul(narrow(it->value_view())));
    for (const auto& c : node)
        if (c.name_view() == name && i < most) {
            ++i;
            std::string l = label.empty() ? steps[from] : label + "/" + steps[from];
            if (listed)
                l += " " + std::to_string(i);
            items_at(c, steps, from + 1, l, out, used);
        }
}

inline std::vector<std::pair<std::string, const s11n::storage*>> items_at(const s11n::storage& root, const char* path,
                                                                          const char* used = nullptr)
{
    std::vector<std::pair<std::string, const s11n::storage*>> out;
    items_at(root, split(path), 0, {}, out, used);
    return out;
}

// The tree the device saves.
inline s11n::storage saved(const device& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    return root;
}

// A unit's saved text.
inline std::string text_of(const unit& u)
{
    s11n::storage node(nullptr, L"unit");
    u.save(node);
    return text_of(node);
}

// Every reference the rows find in the document, channels named by the family's numbering; those
// held for the controller by `held` where given.
inline std::vector<reference> read(const device& d, const std::vector<row>& rows, const channel_names& named = {},
                                   const channel_names& held = {})
{
    const s11n::storage root = saved(d);
    std::vector<reference> out;
    // Each list's items, with what each is.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> lists;
    for (const row& r : rows) {
        if (!r.target || !std::strcmp(r.target, channels) || !std::strcmp(r.target, held_channels))
            continue;
        const std::string key = std::string(r.target) + "#" + (r.count ? r.count : "");
        if (lists.contains(key))
            continue;
        auto& list = lists[key];
        // The first of the alternatives whose holder is in the document.
        std::string path;
        for (const auto& alt : split_by(r.target, '|')) {
            path = alt;
            if (at(root, alt.substr(0, alt.rfind('/')).c_str()))
                break;
        }
        for (const auto& [label, item] : items_at(root, path.c_str()))
            list.emplace_back(label, text_of(*item));
        if (r.count)
            if (const auto* n = at(root, r.count); n && std::stoul(narrow(n->value_view())) < list.size())
                list.resize(std::stoul(narrow(n->value_view())));
    }
    for (std::size_t ri = 0; ri < rows.size(); ++ri) {
        const row& r = rows[ri];
        const auto& targets = lists[std::string(r.target ? r.target : "") + "#" + (r.count ? r.count : "")];
        for (const auto& [label, item] : items_at(root, r.unit, r.used)) {
            bool refers = true;
            for (const auto& [path, value] : r.when) {
                const auto* n = at(*item, path);
                const std::string v = value;
                refers =
                    refers && n
                    && (v.starts_with('!') ? narrow(n->value_view()) != v.substr(1) : narrow(n->value_view()) == v);
            }
            const auto* field = at(*item, r.field);
            reference ref;
            ref.unit = label;
            ref.row = ri;
            if (const auto blank = label.rfind(' '); blank != std::string::npos)
                ref.number = std::atoi(label.c_str() + blank + 1);
            ref.cause = ref.number > 0 ? ref.number - 1 + r.cause_of_first : 0;
            ref.field = r.field;
            ref.text = text_of(*item);
            ref.key = text_of(*item, field);
            ref.own = text_of(*item, nullptr, false);
            // An item out of the row's condition, or without the field, is kept as referring to
            // nothing: a step that takes it there takes its reference away.
            if (!refers || !field) {
                ref.off = true;
                ref.target = "nothing (out of the row's condition)";
                out.push_back(std::move(ref));
                continue;
            }
            ref.value = field->value();
            if (!r.target) {
                ref.target = "formula";
                ref.identity = narrow(ref.value);
            } else if (!std::strcmp(r.target, channels) || !std::strcmp(r.target, held_channels)) {
                long n = -1;
                try {
                    n = std::stol(narrow(ref.value)) - r.first;
                } catch (const std::exception&) {}
                const channel_names& by = held && !std::strcmp(r.target, held_channels) ? held : named;
                // A number below the first names no channel: «нет».
                const std::optional<channel_item> c = by && n >= 0 ? by(d, n) : std::nullopt;
                ref.target = c ? "channel " + c->label : "none (" + narrow(ref.value) + ")";
                ref.identity = c ? c->identity : std::string();
            } else {
                long n = -1;
                try {
                    n = std::stol(narrow(ref.value)) - r.first;
                } catch (const std::exception&) {}
                // A number below the list's first names nothing: «нет».
                if (n >= 0 && std::size_t(n) < targets.size()) {
                    ref.target = targets[std::size_t(n)].first;
                    ref.identity = targets[std::size_t(n)].second;
                } else {
                    ref.target = "none (" + narrow(ref.value) + ")";
                }
            }
            out.push_back(std::move(ref));
        }
    }
    return out;
}

// Whether a field's name says it names another item: by number (a channel, a command, a stage, a
// scheme or a group) or by text (a formula).
inline bool names_an_item(std::string_view name)
{
    static constexpr std::string_view exact[] = {"chan",  "chans", "num",  "next", "stage", "fml",  "alg", "formula",
                                                 "trend", "start", "stop", "func", "valve", "out1", "out2"};
    return std::find(std::begin(exact), std::end(exact), name) != std::end(exact) || name.ends_with("_chan")
           || name.ends_with("_chan_") || name.ends_with("_num") || name.ends_with("_cmd");
}

// The paths of node names (from the root, without the items' numbers) of the fields of a
// document whose names say they name another item.
inline void naming_fields(const s11n::storage& node, const std::string& path, std::set<std::string>& out)
{
    for (const auto& c : node) {
        const std::string name = narrow(c.name_view());
        const std::string at = path.empty() ? name : path + "/" + name;
        // A field is a leaf; a node with children is an item or a group of fields.
        if (c.begin() == c.end() && names_an_item(name))
            out.insert(at);
        naming_fields(c, at, out);
    }
}

// Whether a validation record is about the referring item: its unit is the item, or holds it and
// names it by its cause (a scheme's element, whose size the document may hold apart, by its text
// without them).
inline bool names(const unit::validator::record& r, const reference& ref)
{
    if (!r.source())
        return false;
    s11n::storage node(nullptr, L"unit");
    try {
        r.source()->save(node);
    } catch (const std::exception&) {
        return false;
    }
    const std::string own = text_of(node);
    return own == ref.text
           || (r.cause() == ref.cause
               && (own.find(ref.text) != std::string::npos
                   || (!ref.own.empty() && text_of(node, nullptr, false).find(ref.own) != std::string::npos)));
}

} // namespace references
