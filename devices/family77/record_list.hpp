#pragma once
// What the lists of the КОРДА-77 group keep alike: entries that their list exchanges, and lists
// whose entries in use lie one record after another in the controller and stand in documents as
// children of one name.

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "common/unit.hpp"
#include "family77/signal_profile.hpp"
#include "model/storage.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::family77 {

// An entry of a list: its list reads, writes and verifies it; it checks itself where it
// overrides do_validate.
class list_entry : public unit {
protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_validate(validator&) const override {}
};

// Up to N entries, the first size() of them in use, their records one after another from one
// address, over what `Records` describes:
//   Records::record_size;
//   Records::tag — the name of an entry's child in documents;
//   Records::pack(Item const&, std::uint8_t*), Records::unpack(Item&, std::uint8_t const*).
// Only the entries in use are exchanged, saved, loaded and validated; a list without any exchanges
// nothing. The entries past a smaller size keep what they hold for when the list grows again.
// `Set` is the list's own class, which a verification reads afresh.
template <class Set, class Item, class Records, unsigned N>
class record_list : public unit {
public:
    static constexpr unsigned max_entries = N;

    unsigned size() const { return count_; }
    Item& operator[](unsigned i) { return items_[i]; }
    Item const& operator[](unsigned i) const { return items_[i]; }

    // As many entries in use, alike.
    friend bool operator==(record_list const& a, record_list const& b)
    {
        return a.count_ == b.count_ && std::equal(a.items_.begin(), a.items_.begin() + a.count_, b.items_.begin());
    }

protected:
    // The records from `addr`, `count` entries in use, a resize bringing at most `limit` into use.
    record_list(unsigned addr, unsigned count, unsigned limit = N)
        : addr_(addr), limit_(std::min(limit, N)), count_(std::min(count, N))
    {
        number();
    }
    // A copy keeps the entries' numbers; an assignment keeps the address and the limit.
    record_list(record_list const& o) : unit(o), addr_(o.addr_), limit_(o.limit_), items_(o.items_), count_(o.count_)
    {
        number();
    }
    record_list& operator=(record_list const& o)
    {
        items_ = o.items_;
        count_ = o.count_;
        return *this;
    }

    void resize(unsigned n) { count_ = std::min(n, limit_); }

    void do_write(protocol& p) const override
    {
        if (!count_)
            return;
        std::vector<std::uint8_t> img(count_ * Records::record_size, 0);
        for (unsigned i = 0; i < count_; ++i)
            Records::pack(items_[i], img.data() + i * Records::record_size);
        p.write_mem(addr_, img);
    }

    void do_read(protocol& p) override
    {
        if (!count_)
            return;
        std::vector<std::uint8_t> img(count_ * Records::record_size, 0);
        p.read_mem(addr_, img);
        for (unsigned i = 0; i < count_; ++i)
            Records::unpack(items_[i], img.data() + i * Records::record_size);
    }

    // A copy read from the controller; its first entry that differs fails.
    void do_verify(protocol& p) const override
    {
        if (!count_)
            return;
        Set ctrl(static_cast<Set const&>(*this));
        ctrl.read(p);
        for (unsigned i = 0; i < count_; ++i)
            if (!(ctrl[i] == items_[i]))
                throw verify_error(*this, items_[i].name() + L" не совпадает");
    }

    void do_save(s11n::storage& node) const override
    {
        for (unsigned i = 0; i < count_; ++i)
            items_[i].save(node.put_child(Records::tag));
    }

    // Into the entries in use, which the document's modification has already counted; a file with
    // another number of entries is told.
    void do_load(s11n::storage const& node) override { load_list(node, Records::tag, items_, count_, *this); }

    void do_validate(validator& v) const override
    {
        for (unsigned i = 0; i < count_; ++i)
            items_[i].validate(v);
    }

private:
    void number()
    {
        for (unsigned i = 0; i < N; ++i)
            items_[i].set_num(i);
    }

    unsigned addr_, limit_;
    std::array<Item, N> items_;
    unsigned count_;
};

// The discrete inputs of a controller of the group: as many in use as its modification counts, at
// most the profile's, from the profile's address.
template <class Set, class Item, class Records>
class input_list : public record_list<Set, Item, Records, 24> {
    using base = record_list<Set, Item, Records, 24>;

public:
    static constexpr unsigned MAX_INPUTS = base::max_entries;

    std::wstring name() const override { return L"Входы"; }

    using base::resize;

protected:
    explicit input_list(signal_profile const& p) : base(p.inputs_addr, 0, p.max_inputs) {}
};

} // namespace kit::family77
