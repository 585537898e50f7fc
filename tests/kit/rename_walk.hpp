#pragma once
// A name typed alone into each item of a list page of a saved document, as a user renames it: left
// for another item, the item the device keeps holds the name (its unit differs from the one
// before), the page shows it again from there, and the document saved after it reopens with it.

#include "kit/page_fixture.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rename_walk {

namespace hl = ::htmlayout;

template <class Traits>
struct list_page {
    using device = typename Traits::device;
    const char* tab;
    // Whether the units the page edits are alike on two devices, as the change test compares them.
    std::function<bool(const device&, const device&)> same;
    // The name field of an item.
    std::string field = "pos";
};

template <class Traits>
std::vector<int> keys_of(const page_fixture::page_driver<Traits>& p)
{
    std::vector<int> keys;
    for (const hl::element& o : p.root().find_all(".nav option"))
        keys.push_back(o.get_attribute_int("value", -1));
    return keys;
}

// Every item of the page whose name field the user can edit, from `start` saved and reopened.
template <class Traits>
void expect_names_kept(const typename Traits::device& start, const list_page<Traits>& page)
{
    using device = typename Traits::device;
    SCOPED_TRACE(page.tab);
    device dev;
    sim::load_document(dev, sim::document(start));
    std::vector<std::pair<int, std::wstring>> renamed;
    {
        page_fixture::page_driver<Traits> p(dev, page.tab);
        const std::vector<int> keys = keys_of(p);
        ASSERT_GE(keys.size(), 2u);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            p.select(keys[i]);
            const hl::element f = p.named(page.field);
            if (!f || !f.enabled() || p.disabled(f) || !p.shown(f))
                continue;
            const std::wstring name = L"Имя" + std::to_wstring(renamed.size() + 1);
            SCOPED_TRACE("item " + std::to_string(keys[i]));
            const device before = dev;
            p.type(f, name);
            // The user goes on to the next item, or back from the last.
            p.select(keys[i + 1 < keys.size() ? i + 1 : i - 1]);
            EXPECT_FALSE(page.same(dev, before)) << "the name reaches the device when the item is left";
            p.select(keys[i]);
            EXPECT_EQ(p.text(page.field), name);
            renamed.emplace_back(keys[i], name);
        }
    }
    ASSERT_FALSE(renamed.empty());
    device reopened;
    sim::load_document(reopened, sim::document(dev));
    page_fixture::page_driver<Traits> p(reopened, page.tab);
    for (const auto& [key, name] : renamed) {
        p.select(key);
        EXPECT_EQ(p.text(page.field), name) << "reopened, item " << key;
    }
}

} // namespace rename_walk
