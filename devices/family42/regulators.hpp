#pragma once
// The four control loops of a КОРДА-42 controller. Loops 1 and 2 are full loops with a special
// algorithm; loops 3 and 4 work alone or as the outer loop of a cascade on loop 1 or 2.

#include "model/field_views.hpp"
#include "family42/trends.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/pid_loop.hpp"
#include "model/real.hpp"
#include "model/scale.hpp"
#include "common/unit.hpp"

#include <array>
#include <utility>

namespace kit::family42 {

class device_model;

using pid::ratio_rever_definition;
using pid::regulator_alg_definition;
using pid::regulator_type_definition;
using pid::regulator_value_definition;
using pid::regulator_valve_definition;
using pid::valve_control_definition;

struct schema_type_definition {
    enum value_type { simple = 0, cascad = 1, track = 2, ratio = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct regulator_task_definition {
    enum value_type { manual = 0, function = 1, cycle = 2, indirect = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using kit::reg_mode_definition;

using schema_type = tagged_enum<schema_type_definition>;
using regulator_task = tagged_enum<regulator_task_definition>;
using kit::reg_mode;

class regulator : public pid::loop {
public:
    using coeff_group = pid::coeff_group;
    using alg_coeff_group = pid::alg_coeff_group;

    // Pulse outputs are kept in the record relative to this channel code + 1.
    static constexpr unsigned OUT_PWM_START = 30, OUT_ANALOG_START = 0;
    // A plain channel reference that refers to nothing.
    static constexpr unsigned NO_CHAN = 255;

    static std::wstring name(unsigned n) { return L"Регулятор " + std::to_wstring(n + 1); }
    std::wstring name() const override { return name(num()); }

    schema_type schema() const { return schema_; }
    void set_schema(schema_type v) { schema_ = v; }
    regulator_task task() const { return task_; }
    void set_task(regulator_task v) { task_ = v; }
    family42::trend_period trend_period() const { return trend_period_; }
    void set_trend_period(family42::trend_period v) { trend_period_ = v; }
    unsigned cgroup_num() const { return cgroup_num_ <= 1 ? cgroup_num_ : 1; }
    void set_cgroup_num(unsigned v) { cgroup_num_ = v; }
    unsigned Tx() const { return Tx_; }
    void set_Tx(unsigned v) { Tx_ = v; }
    // An older "Tx" of "value" and "scale" loads as a count of steps (else as value x scale).
    void set_travel_in_steps(bool on) { travel_in_steps_ = on; }
    // Loops 3 and 4 compare their special algorithm too, though their records have none.
    void set_alg_every_loop(bool on) { alg_every_loop_ = on; }

    // A main loop, which may be the inner loop of a cascade; the loop it pairs with.
    bool can_casc() const { return num() < mains_; }
    unsigned pair_num() const { return num() < mains_ ? num() + mains_ : num() - mains_; }
    // The controller's main loops: the first `n` of its list.
    void set_mains(unsigned n) { mains_ = n; }
    // Loop 3 or 4 whose pair is an enabled cascade.
    bool is_ext_loop(device_model const& dev) const;
    // An enabled main loop that keeps settings in its pair: the outer loop of its cascade, or the
    // second variable's settings of a ratio loop or of an indirect task.
    bool uses_pair() const;
    // The scale of the variable a stage in `mode` sets: the own variable in "auto", the pair's in
    // "casc_prog"; 0..100 otherwise or when that variable has no scale.
    scale chan_scale(reg_mode mode, device_model const& dev) const;

    // The record of the layout that firmware `older` (below 1.01) or later uses, for loop `number`
    // of a controller of `mains` main loops.
    static unsigned record_size(unsigned number, bool older, unsigned mains = 2);
    unsigned record_size(bool older) const { return record_size(num(), older, mains_); }
    // Byte 19 holds the display period, the manual precision and the task, bit 7 of byte 0 the
    // restore flag; before the profile's `split_task` firmware byte 19 is the period alone and
    // bit 7 marks a task that is not manual (`whole_period`).
    void pack(byte_t* r, bool older) const { pack(r, older, false); }
    void unpack(byte_t const* r, bool older) { unpack(r, older, false); }
    void pack(byte_t* r, bool older, bool whole_period) const;
    void unpack(byte_t const* r, bool older, bool whole_period);

    friend bool operator==(regulator const& a, regulator const& b);

    // The loop as its record gives it back: a pulse output the byte cannot hold as none, the stop
    // time in tenths of a second.
    regulator held() const;

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    static auto const& field_list();
    // Every real of the loop is a number, whatever its gates: its entries' own, then the groups'.
    bool check_reals_finite(validator& v) const;

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<regulator>> field_views();

private:
    void validate_diff(validator& v, device_model const& dev) const;
    void validate_held(validator& v, device_model const& dev) const;
    static byte_t rel(unsigned v);
    static unsigned unrel(byte_t b);
    static real held_stopt(real t);

    schema_type schema_{schema_type_definition::simple};
    regulator_task task_{regulator_task_definition::manual};
    family42::trend_period trend_period_;
    unsigned cgroup_num_ = 0;
    unsigned Tx_ = 5;
    bool travel_in_steps_ = false;
    unsigned mains_ = 2;
    bool alg_every_loop_ = false;
};

class regulator_list : public unit {
public:
    static constexpr unsigned MAX_REGULATORS = 4;

    explicit regulator_list(profile const& prof);
    regulator_list(regulator_list const& o) : unit(o), prof_(o.prof_), items_(o.items_) { init(); }
    regulator_list& operator=(regulator_list const& o)
    {
        items_ = o.items_;
        init();
        return *this;
    }

    std::wstring name() const override { return L"Регуляторы"; }
    unsigned size() const { return 2 * mains(); }
    // The main loops; each pairs with the loop as many places on.
    unsigned mains() const { return prof_->regulators_inner.newer.count; }
    regulator& operator[](unsigned i) { return items_[i]; }
    regulator const& operator[](unsigned i) const { return items_[i]; }

    // Output kinds the output boards allow: pulse-width only without current outputs, current
    // only without pulse-width outputs.
    void init_type(device_model const& dev);

    friend bool operator==(regulator_list const& a, regulator_list const& b) { return a.items_ == b.items_; }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void init();

    profile const* prof_;
    std::array<regulator, MAX_REGULATORS> items_;
};

// Loop i is enabled and is not the outer loop of a cascade; the loops the editors list.
bool is_reg_enabled(device_model const& dev, unsigned i);

} // namespace kit::family42
