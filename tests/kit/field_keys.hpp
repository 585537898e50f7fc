#pragma once
// Every key a unit saves in its document node, against the views that walk it: an item is saved,
// then saved again with one entry of one view changed; a key whose text follows some view's edit
// is walked. A key that no view's edit moves and no derived row names is a failure of the walk.
// Included by field_edits.hpp, after the walker.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace field_edits {

// The texts below a document node, by path ("limits/LL/enabled"); a name that repeats among its
// siblings is numbered ("point#2/x"), so that each child is its own key.
inline void saved_texts(s11n::storage const& node, std::wstring const& at, std::map<std::wstring, std::wstring>& out)
{
    std::map<std::wstring, unsigned> seen;
    for (auto const& c : node) {
        unsigned const k = seen[c.name()]++;
        std::wstring const path = (at.empty() ? L"" : at + L"/") + c.name() + (k ? L"#" + std::to_wstring(k + 1) : L"");
        if (c.empty())
            out[path] = c.value();
        else
            saved_texts(c, path, out);
    }
}

// A key as rows name it: the path without the numbers of repeated children.
inline std::string key_of(std::wstring const& path)
{
    std::wstring out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == L'#') {
            while (i + 1 < path.size() && path[i + 1] != L'/')
                ++i;
            continue;
        }
        out += path[i];
    }
    return narrow(out);
}

template <class U>
std::map<std::wstring, std::wstring> texts_of(U const& u)
{
    s11n::storage node(nullptr, L"unit");
    u.save(node);
    std::map<std::wstring, std::wstring> out;
    saved_texts(node, L"", out);
    return out;
}

// The saved keys of every item of r, and the views whose edits move each one.
template <class Device, class U>
void walk_keys(std::string const& module, Device const& base, reach<Device, U> const& r,
               std::vector<derived_field> const& derived, std::vector<finding>& found)
{
    if constexpr (!requires(U const& u, s11n::storage& n) { u.save(n); }) {
        std::cout << "  keys: " << r.name << ": saved with its list only, as one record of the list's node\n";
        (void)module, (void)base, (void)derived, (void)found;
    } else {
        std::map<std::string, bool> keys;
        unsigned const n = r.count(base);
        for (unsigned i = 0; i < n; ++i) {
            U const* item = r.get(base, i);
            if (!item)
                continue;
            auto const before = texts_of(*item);
            for (auto const& [path, text] : before)
                keys.emplace(key_of(path), false);
            for (auto const& e : r.views) {
                std::vector<std::function<void(U&)>> edits;
                if (e.kind == entry_kind::text && e.set_words)
                    for (std::wstring const& t : other_texts(e, *item))
                        edits.push_back([&e, t](U& u) { e.set_words(u, t); });
                else if (e.set_number)
                    for (double v : other_numbers(e, e.number(*item)))
                        edits.push_back([&e, v](U& u) { e.set_number(u, v); });
                for (auto const& edit : edits) {
                    U u = *item;
                    // A copy keeps its place, which some units save by (a loop's cascade).
                    if constexpr (std::is_base_of_v<unit, U>)
                        static_cast<unit&>(u).set_num(static_cast<unit const&>(*item).num());
                    edit(u);
                    auto const after = texts_of(u);
                    for (auto const& [path, text] : before) {
                        auto const it = after.find(path);
                        if (it != after.end() && it->second != text)
                            keys[key_of(path)] = true;
                    }
                }
            }
        }
        unsigned walked = 0;
        std::set<std::string> explained;
        for (auto const& [key, moved] : keys) {
            if (moved) {
                ++walked;
                continue;
            }
            bool named = false;
            for (auto const& d : derived)
                if (r.name == d.unit && names(d.field, key)) {
                    explained.insert(std::string(d.field) + ": " + d.reason);
                    named = true;
                }
            if (!named)
                found.push_back({r.name, key, check::saved_key,
                                 "no view's edit changes the key the document keeps, and no derived row names it"});
        }
        std::cout << "  keys: " << r.name << ": " << keys.size() << " saved, " << walked << " walked";
        if (keys.empty())
            std::cout << " (no item in the configuration)";
        std::cout << "\n";
        for (auto const& x : explained)
            std::cout << "  key derived: " << r.name << "/" << x << "\n";
        (void)module;
    }
}

} // namespace field_edits
