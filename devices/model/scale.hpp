#pragma once
// Measuring scales, set points and the enumerations of scaled channels.

#include "model/enums.hpp"
#include "model/field_views.hpp"
#include "model/real.hpp"
#include "common/unit.hpp"

#include <string>
#include <vector>

namespace kit {

struct limit_definition {
    enum value_type { LL, L, LT, HT, H, HH, LS, HS };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

struct stat_definition {
    enum value_type { no, avg, sums, summ, sumh };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

struct precision_definition {
    enum value_type { max, p001, p01, p1, p10, p100 };
    using range = std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                            tagged_enum_entry<value_type, default_tag_type> const*>;
    static range all();
    // "1", "10", "100": the choice for integer channels.
    static range all_int();
};

struct scale_out_definition {
    enum value_type { limit, brk };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

using limit_kind = tagged_enum<limit_definition>;

class scale {
public:
    scale() = default;
    scale(real low, real high) : low_(low), high_(high) {}

    real low() const { return low_; }
    real high() const { return high_; }
    void set_low(real v) { low_ = v; }
    void set_high(real v) { high_ = v; }

    float value(float percent) const;
    float percent(float value) const;
    // "[low .. high]" with both bounds rounded and printed as "%g".
    std::wstring str() const;

    void save(s11n::storage& node) const;
    void load(s11n::storage const& node);

    // The scale itself: low not above high, both within five digits, not equal (a warning, or an
    // error without `equal_is_warning`).
    bool check(unit const& owner, unit::validator& v, int cause_low, int cause_high,
               bool equal_is_warning = true) const;
    // A value that must lie on the scale; nothing is reported for an inverted scale.
    bool check(unit const& owner, unit::validator& v, real value, std::wstring const& label, int cause,
               unit::validator::record::type_t type) const;

    friend bool operator==(scale const& a, scale const& b);

    // Both ends are finite numbers (an error for each that is not; out of use, a warning for a NaN).
    bool check_finite(unit const& owner, unit::validator& v, int cause, bool in_use = true) const;
    // Both ends, with their captions.
    void each_real(fields::real_fn const& fn) const;

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<scale>> field_views();

private:
    friend struct scale_fields;

    real low_ = 0.f;
    real high_ = 100.f;
};

class limit {
public:
    limit() = default;
    limit(bool enabled, real value) : enabled_(enabled), value_(value) {}

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    real value() const { return value_; }
    void set_value(real v) { value_ = v; }

    void save(s11n::storage& node) const;
    void load(s11n::storage const& node);
    static std::vector<fields::entry_view<limit>> field_views();
    // The value, on or off, with its caption.
    void each_real(fields::real_fn const& fn) const;

    // The value counts only while the set point is on.
    friend bool operator==(limit const& a, limit const& b);

private:
    static auto const& field_list();

    bool enabled_ = false;
    real value_ = 0.f;
};

} // namespace kit
