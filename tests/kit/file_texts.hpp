#pragma once
// Every text of a configuration's saved document written otherwise, as another tool may write it:
// past its record's width, with a blank after it, with letters the controller shows as others. The
// document opened so is refused by validation or writes and verifies on a simulated controller.

#include "kit/file_numbers.hpp"

#include "common/s11n/storage.hpp"
#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <cwchar>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace file_texts {

// A leaf of the document holding a text other than a number or a flag.
struct leaf {
    std::vector<file_numbers::step> path;
    std::wstring value;
    std::string shown;
};

inline bool is_number(std::wstring const& v)
{
    wchar_t* end = nullptr;
    std::wcstod(v.c_str(), &end);
    return end != v.c_str() && *end == L'\0';
}

// The text leaves below n; the names the paths point to are kept in names.
inline void gather(s11n::storage const& n, std::vector<file_numbers::step>& path, std::string const& shown,
                   std::deque<std::wstring>& names, std::vector<leaf>& out)
{
    std::map<std::wstring, unsigned> seen;
    for (s11n::storage const& c : n) {
        std::wstring const name(c.name_view());
        unsigned const which = seen[name]++;
        names.push_back(name);
        path.push_back({names.back().c_str(), which});
        std::string const here = shown + "/" + platform::sys::wide_to_utf8(name) + "[" + std::to_string(which) + "]";
        if (!c.empty())
            gather(c, path, here, names, out);
        else if (!c.is_binary() && !c.value().empty() && !is_number(c.value()) && c.value() != L"true"
                 && c.value() != L"false")
            out.push_back({path, c.value(), here});
        path.pop_back();
    }
}

// Each text of start's document past every record's width (a tail of 24 letters), with a blank
// after it, and with letters the controller keeps as others: where the document still opens, its
// validation gives an error the document of start does not, or it writes and verifies. A leaf whose
// load refuses the text (an enumeration's tag, a time) is no free text and is passed over.
template <class Device>
void expect_texts_held(Device const& start)
{
    s11n::storage root(nullptr, L"ordik");
    start.save(root);
    std::deque<std::wstring> names;
    std::vector<leaf> leaves;
    std::vector<file_numbers::step> path;
    gather(root, path, "", names, leaves);
    ASSERT_FALSE(leaves.empty());
    std::set<std::wstring> const base = validation_errors::errors_of(start);
    struct written_otherwise {
        char const* what;
        std::wstring (*of)(std::wstring const&);
    } const ways[] = {
        {"past its width", [](std::wstring const& v) { return v + std::wstring(24, L'ж'); }},
        {"a blank after it", [](std::wstring const& v) { return v + L" "; }},
        {"look-alike letters", [](std::wstring const& v) { return v + L"Ё№"; }},
    };
    std::vector<std::string> failed;
    // A value a field's load refuses on one item it refuses on every item: each such value, by the
    // field's names without the items' numbers, is opened once.
    std::set<std::pair<std::wstring, std::wstring>> refused;
    for (leaf const& l : leaves) {
        std::wstring field;
        for (file_numbers::step const& s : l.path)
            field += std::wstring(s.name) + L"/";
        for (written_otherwise const& w : ways) {
            std::wstring const value = w.of(l.value);
            if (refused.contains({field, value}))
                continue;
            std::unique_ptr<Device> d;
            try {
                d = file_numbers::opened_with(start, {{l.path, value}});
            } catch (std::exception const&) {
                refused.insert({field, value});
                continue;
            }
            if (!file_numbers::fresh_errors(*d, base).empty())
                continue;
            if (std::string const f = page_walk::write_back(*d, page_walk::taken::verified).failed; !f.empty())
                failed.push_back(l.shown + " (" + w.what + "): " + f);
        }
    }
    std::string all;
    for (std::string const& f : failed)
        all += "\n" + f;
    EXPECT_TRUE(failed.empty()) << failed.size() << " texts:" << all;
}

} // namespace file_texts

namespace file_texts {

// start's document with its first extra units of measure written as another tool may write them:
// one past the record's six letters, one with a blank after it, one with a letter the controller
// keeps in its Latin twin. It opens with no new error, writes, verifies and reads back, and the
// document read holds the units as the controller keeps them; unit(d, i) gives extra unit i.
template <class Device, class Unit>
void expect_units_held(Device const& start, Unit unit)
{
    std::wstring const stored[] = {L"кгс/см2", L"м3/ч ", L"Ёмк"};
    // The controller keeps some Cyrillic letters in their Latin twins.
    std::wstring const kept[] = {unit::korstr(L"кгс/см"), L"м3/ч", unit::korstr(L"Емк")};
    std::vector<file_numbers::edit> edits;
    for (unsigned i = 0; i < std::size(stored); ++i)
        edits.push_back({{{L"general"}, {L"ext_eu", i}}, stored[i]});
    auto const d = file_numbers::opened_with(start, edits);
    std::set<std::wstring> const fresh = file_numbers::fresh_errors(*d, validation_errors::errors_of(start));
    EXPECT_TRUE(fresh.empty()) << platform::sys::wide_to_utf8(*fresh.begin());
    page_walk::written const w = page_walk::write_back(*d, page_walk::taken::read_back);
    ASSERT_EQ(w.failed, "");
    auto const back = held_image::read_from<Device>(w.held);
    for (unsigned i = 0; i < std::size(kept); ++i)
        EXPECT_EQ(platform::sys::wide_to_utf8(unit(*back, i)), platform::sys::wide_to_utf8(kept[i])) << i;
}

} // namespace file_texts
