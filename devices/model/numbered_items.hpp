#pragma once
// A fixed row of units numbered by their place, kept in documents as children of one name.

#include "model/storage.hpp"
#include "common/s11n/storage.hpp"

#include <array>

namespace kit {

// Item i carries the number i, also in a copy.
template <class T, unsigned N>
class numbered_items {
public:
    numbered_items() { renumber(); }
    numbered_items(numbered_items const& o) : items_(o.items_) { renumber(); }
    numbered_items& operator=(numbered_items const& o)
    {
        items_ = o.items_;
        renumber();
        return *this;
    }

    static constexpr unsigned size() { return N; }
    T& operator[](unsigned i) { return items_[i]; }
    T const& operator[](unsigned i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(numbered_items const& a, numbered_items const& b) { return a.items_ == b.items_; }

    // A child `tag` an item, in order.
    void save(s11n::storage& node, wchar_t const* tag) const { save(node, tag, N); }
    // The first n items only.
    void save(s11n::storage& node, wchar_t const* tag, unsigned n) const
    {
        for (unsigned i = 0; i < n && i < N; ++i)
            items_[i].save(node.put_child(tag));
    }
    // The first children `tag` into the items in order, as many as a save of n writes; items
    // without one keep their values, and a file with another number is told as the list's (load_list).
    template <class Name>
    unsigned load(s11n::storage const& node, wchar_t const* tag, Name const& list, unsigned n = N)
    {
        return load_list(node, tag, items_, n < N ? n : N, list);
    }

private:
    void renumber()
    {
        for (unsigned i = 0; i < N; ++i)
            items_[i].set_num(i);
    }

    std::array<T, N> items_;
};

} // namespace kit
