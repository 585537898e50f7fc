#pragma once
// Switching delays as the controller keeps them: a step count 0..255 and a unit flag.

#include "model/fields.hpp"
#include "model/real.hpp"
#include "model/storage.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

namespace kit {

struct delay_traits {
    // Seconds per step: 5 s when coarse, else 0.1 s.
    static real sc(bool coarse) { return coarse ? 5.0f : 0.1f; }
};

// Whole-second steps of the regulator delays of other families.
struct delay2_traits {
    static unsigned sc(bool coarse) { return coarse ? 5u : 1u; }
};

template <typename Traits>
class basic_delay {
public:
    basic_delay() = default;
    basic_delay(std::uint8_t count, bool coarse) : count_(count), coarse_(coarse) {}
    // The delay nearest to t seconds: fine up to 25.5 s, coarse above, saturating at 255 steps.
    explicit basic_delay(float t)
    {
        coarse_ = real(t).count() > real(0.1f * 255).count();
        set_count(rounded(t), step());
    }

    std::uint8_t count() const { return count_; }
    bool is_coarse() const { return coarse_; }
    void set_count(std::uint8_t n) { count_ = n; }
    void set_coarse(bool on) { coarse_ = on; }

    float step() const { return rounded(float(Traits::sc(coarse_))); }
    // count x step, rounded to the model's step.
    float seconds() const { return rounded(float(count_ * double(Traits::sc(coarse_)))); }

    // Count of `value` seconds in steps of `st`: value / st + 0.5 truncated, limited to 0..255.
    void set_count(float value, float st)
    {
        double const n = st == 0 ? 0 : std::floor(double(value) / double(st) + 0.5);
        count_ = n > 255 ? 255 : !(n >= 1) ? 0 : std::uint8_t(n);
    }

    // "value" (seconds) and "scale" (the step), both rounded reals.
    void save(s11n::storage& node) const { field_list().save(*this, node); }

    // A missing value counts as 0; a step of 5 selects the coarse unit; a missing step or a step
    // of 0 takes the fine step, so that nothing is divided by zero.
    void load(s11n::storage const& node) { field_list().load(*this, node); }

    // The same steps of the same unit: a delay the page switches to the other unit is another,
    // even where the seconds stay.
    friend bool operator==(basic_delay const& a, basic_delay const& b) { return field_list().equal(a, b); }

    // The field list's entries, for tools that walk a unit's fields (model/delay.cpp).
    static std::vector<fields::entry_view<basic_delay>> field_views();

private:
    friend class delays;

    // Documents keep the seconds and the step together by the first step; the entries after it
    // name the steps ("value") and the unit ("scale") they stand for, and compare them.
    static constexpr wchar_t const* time_caption = L"Время";
    static constexpr wchar_t const* scale_caption = L"Масштаб времени";

    static auto const& field_list()
    {
        using namespace fields;
        auto const none_save = [](s11n::storage&, wchar_t const*, auto const&) {};
        auto const none_load = [](s11n::storage const&, wchar_t const*, auto&) {};
        static auto const l =
            make(by_hand([](basic_delay const& d, s11n::storage& node) { d.save_doc(node); },
                         [](basic_delay& d, s11n::storage const& node) { d.load_doc(node); }),
                 field(L"value", &basic_delay::count_).stored(none_save, none_load).named(time_caption),
                 field(L"scale", &basic_delay::coarse_).stored(none_save, none_load).named(scale_caption));
        return l;
    }

    void save_doc(s11n::storage& node) const
    {
        put_real(node, L"value", seconds());
        put_real(node, L"scale", step());
    }

    void load_doc(s11n::storage const& node)
    {
        float value = 0, st = 0;
        fields::load_named(time_caption, [&] { node.get(L"value", value); });
        fields::load_named(scale_caption, [&] { node.get(L"scale", st); });
        coarse_ = real(st) == real(5.f);
        set_count(rounded(value), real(st) == real(0.f) ? step() : rounded(st));
    }

    std::uint8_t count_ = 0;
    bool coarse_ = false;
};

// The table of four standard delays: 0.3, 0.6, 1 and 2 s by default.
class delays {
    using delay = basic_delay<delay_traits>;

    static auto const& field_list()
    {
        static auto const l =
            std::apply([](auto const&... f) { return fields::make(fields::items(L"delay", &delays::d_, 0, 0, f...)); },
                       delay::field_list().items);
        return l;
    }

public:
    static constexpr unsigned MAX_DELAYS = 4;

    delays() : d_{{3, false}, {6, false}, {10, false}, {20, false}} {}

    basic_delay<delay_traits>& operator[](unsigned i) { return d_[i]; }
    basic_delay<delay_traits> const& operator[](unsigned i) const { return d_[i]; }
    unsigned size() const { return MAX_DELAYS; }

    // Four children "delay" in order.
    void save(s11n::storage& node) const { field_list().save(*this, node); }

    // The children named "delay" in order, at most four; entries without one keep their value.
    void load(s11n::storage const& node) { field_list().load(*this, node); }

    friend bool operator==(delays const& a, delays const& b) { return field_list().equal(a, b); }

    // The field list's entries, for tools that walk a unit's fields (the first delay stands for all).
    static std::vector<fields::entry_view<delays>> field_views();

private:
    delay d_[MAX_DELAYS];
};

} // namespace kit
