#pragma once
// The ten timers of a КОРДА-77 family controller: each started by a change of one channel, at a
// set point of it when it is analog, and running a set time in one of four modes.

#include "common/unit.hpp"
#include "model/limits42.hpp"
#include "family77/record_list.hpp"
#include "model/delay.hpp"
#include "model/field_views.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::family77 {

struct timer_type_definition {
    enum value_type : unsigned { impulse = 0, follow = 1, inverse = 2, single = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using timer_kind = tagged_enum<timer_type_definition>;
using delay = basic_delay<delay_traits>;

class timer;

// What the timers ask of the device that holds them.
class timer_host {
public:
    virtual ~timer_host() = default;

    // Validates the start channel of an enabled timer: it exists, it is enabled and, when it is a
    // scaled input, the timer's set point of it is enabled.
    virtual void check_start(timer const& t, unit::validator& v) const = 0;
};

class timer : public list_entry {
public:
    static constexpr unsigned RECORD_SIZE = 3;

    std::wstring name() const override { return name(num()); }
    // "Таймер 1" for timer 0.
    static std::wstring name(unsigned n) { return L"Таймер " + std::to_wstring(n + 1); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_force_display() const { return force_display_; }
    void set_force_display(bool on) { force_display_ = on; }
    timer_kind type() const { return type_; }
    void set_type(timer_kind t) { type_ = t; }
    unsigned chnum() const { return chnum_; }
    void set_chnum(unsigned n) { chnum_ = n; }
    family42::limit_kind chlim() const { return chlim_; }
    void set_chlim(family42::limit_kind l) { chlim_ = l; }
    delay const& len() const { return len_; }
    void set_len(delay const& d) { len_ = d; }
    bool front() const { return front_; }
    void set_front(bool on) { front_ = on; }

    // The 3-byte record.
    void pack(unsigned char* r) const;
    void unpack(unsigned char const* r);

    friend bool operator==(timer const& a, timer const& b);

    static std::vector<kit::fields::entry_view<timer>> field_views();

private:
    friend struct timer_fields;

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    bool enabled_ = false;
    bool force_display_ = false;
    timer_kind type_;
    unsigned chnum_ = 0;
    family42::limit_kind chlim_;
    delay len_;
    bool front_ = true;
};

struct timer_records {
    static constexpr unsigned record_size = timer::RECORD_SIZE;
    static constexpr wchar_t const* tag = L"timer";
    static void pack(timer const& t, std::uint8_t* r) { t.pack(r); }
    static void unpack(timer& t, std::uint8_t const* r) { t.unpack(r); }
};

class timer_list : public record_list<timer_list, timer, timer_records, 10> {
public:
    static constexpr unsigned MAX_TIMERS = max_entries;

    // The records at controller address `addr`.
    explicit timer_list(unsigned addr) : record_list(addr, MAX_TIMERS) {}

    std::wstring name() const override { return L"Таймеры"; }
};

} // namespace kit::family77
