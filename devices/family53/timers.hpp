#pragma once
// The ten timers: started by a set point of a channel switching on or off, they run for their
// duration in the manner of their type. One 40-byte block of controller memory.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/delay.hpp"
#include "model/numbered_items.hpp"
#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "family53/version.hpp"
#include "family53/scaled_input.hpp"

#include <string>
#include <utility>

namespace kit::family53 {

struct timer_type_definition {
    enum value_type { pulse, follower, inverse, independent };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

class timer : public unit {
public:
    static constexpr unsigned RECORD_SIZE = 4;

    std::wstring name() const override { return name(num()); }
    // "Таймер " and i + 1.
    static std::wstring name(unsigned i) { return L"Таймер " + std::to_wstring(i + 1); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    tagged_enum<timer_type_definition> type() const { return type_; }
    void set_type(tagged_enum<timer_type_definition> v) { type_ = v; }
    // The starting channel: the channel number itself.
    unsigned chnum() const { return chnum_; }
    void set_chnum(unsigned v) { chnum_ = v; }
    tagged_enum<limit_definition> chlim() const { return chlim_; }
    void set_chlim(tagged_enum<limit_definition> v) { chlim_ = v; }
    basic_delay<delay_traits> const& len() const { return len_; }
    void set_len(basic_delay<delay_traits> const& d) { len_ = d; }
    // true: the set point switching on starts the timer; false: switching off.
    bool front() const { return front_; }
    void set_front(bool on) { front_ = on; }

    void pack(void* record, unsigned size) const;
    void unpack(void const* record, unsigned size);

    friend bool operator==(timer const& a, timer const& b);

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<timer>> field_views();

private:
    bool enabled_ = false;
    tagged_enum<timer_type_definition> type_;
    unsigned chnum_ = 0;
    tagged_enum<limit_definition> chlim_;
    basic_delay<delay_traits> len_;
    bool front_ = true;
};

class timer_list : public unit {
public:
    static constexpr unsigned MAX_TIMERS = 10;

    std::wstring name() const override { return L"Таймеры"; }

    unsigned size() const { return MAX_TIMERS; }
    timer& operator[](unsigned i) { return items_[i]; }
    timer const& operator[](unsigned i) const { return items_[i]; }

    friend bool operator==(timer_list const& a, timer_list const& b) { return a.items_ == b.items_; }

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    numbered_items<timer, MAX_TIMERS> items_;
};

} // namespace kit::family53
