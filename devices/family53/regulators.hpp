#pragma once
// The eight PID loops of the controller and their two blocks of records.

#include "model/field_views.hpp"
#include "common/unit.hpp"
#include "family53/version.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/delay.hpp"
#include "model/pid_loop.hpp"
#include "model/real.hpp"

#include <array>
#include <string>

namespace kit::family53 {

class family_device;

using pid::ratio_rever_definition;
using pid::regulator_alg_definition;
using pid::regulator_type_definition;
using pid::regulator_value_definition;
using pid::regulator_valve_definition;
using pid::regulator_valve_ind_definition;
using pid::valve_control_definition;

// Where a loop takes its set point from; "inderect" only from firmware 1.07.
struct regulator_task_definition {
    enum value_type { manual, function, cycle, inderect };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    using range = std::pair<entry const*, entry const*>;
    static range all();
    static range all(firmware_version const& v);
};

class regulator : public pid::loop {
public:
    using coeff_group = pid::coeff_group;
    using alg_coeff_group = pid::alg_coeff_group;
    using travel = basic_delay<delay2_traits>;

    // Record sizes of the odd and even loops before and from firmware 1.07.
    static constexpr unsigned ODD_SHORT = 68, ODD_LONG = 80, EVEN_SHORT = 92, EVEN_LONG = 104;
    // The causes of the task restriction's limits; the external loop's carry EXT_FLAG.
    static constexpr int MIN_TASK_CAUSE = 37, MAX_TASK_CAUSE = 39;
    // The causes of the long record's settings refused below its firmware.
    static constexpr int RESTRICT_TASK_CAUSE = 41, SAVE_TASK_CAUSE = 42, RATIO_TASK_CAUSE = 43,
                         RESTRICT_AUTO_CAUSE = 44, VALVE_IND_CAUSE = 45, VALVE_CONTROL_CAUSE = 46;

    // "Регулятор n" by the loop's number; where the loops pair up, by the regulator's, with
    // " Внешний контур" for the odd loop.
    static std::wstring name(unsigned i);
    std::wstring name() const override { return name(num()); }

    // The record size of this loop for a firmware version.
    static unsigned record_size(unsigned index, firmware_version const& v);

    bool is_casc() const { return casc_; }
    void set_casc(bool on) { casc_ = on; }
    bool can_casc() const { return num() % 2 == 0; }
    tagged_enum<regulator_valve_ind_definition> valve_ind() const { return valve_ind_; }
    void set_valve_ind(tagged_enum<regulator_valve_ind_definition> v) { valve_ind_ = v; }
    tagged_enum<regulator_task_definition> task() const { return task_; }
    void set_task(tagged_enum<regulator_task_definition> v) { task_ = v; }
    unsigned net_num() const { return net_num_; }
    void set_net_num(unsigned v) { net_num_ = v; }
    tagged_enum<trend_period_definition> trend_period() const { return trend_period_; }
    void set_trend_period(tagged_enum<trend_period_definition> v) { trend_period_ = v; }
    unsigned cgroup_num() const { return cgroup_num_ < 1 ? cgroup_num_ : 1; }
    void set_cgroup_num(unsigned v) { cgroup_num_ = v < 1 ? v : 1; }
    travel const& Tx() const { return Tx_; }
    void set_Tx(travel const& v) { Tx_ = v; }
    bool is_ratio_task() const { return ratio_task_; }
    void set_ratio_task(bool on) { ratio_task_ = on; }

    // This odd loop is the outer loop of the enabled cascade of the loop before
    // it.
    bool is_ext_loop(family_device const& dev) const;
    // This even loop is enabled and keeps settings in the odd loop after it: the outer loop of its
    // cascade, or the second settings of a ratio or indirect set point.
    bool uses_next() const;

    // One record of this loop (odd or even by its index) in the layout of the
    // firmware version.
    void pack(byte_t* rec, unsigned size, firmware_version const& v) const;
    void unpack(byte_t const* rec, unsigned size, firmware_version const& v);

    friend bool operator==(regulator const& a, regulator const& b);

    // The loop as its record gives it back: an output outside its group as none, the stop time in
    // tenths of a second.
    regulator held() const;

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();
    // Every real of the loop is a number, whatever its gates: its entries' own, then the groups'.
    bool check_reals_finite(validator& v) const;

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<regulator>> field_views();

private:
    void validate_diff(validator& v, family_device const& dev) const;
    void validate_held(validator& v, family_device const& dev) const;
    void validate_short_record(validator& v, unit const& S, int F) const;
    bool is_even_casc() const { return can_casc() && casc_; }
    // The set-point channel counts where the page sets it and the record keeps it in its place: for
    // a function or an indirect set point, and for a manual one on an external variable.
    bool compares_task_chan() const;

    bool casc_ = false;
    tagged_enum<regulator_valve_ind_definition> valve_ind_;
    tagged_enum<regulator_task_definition> task_;
    unsigned net_num_ = 0;
    tagged_enum<trend_period_definition> trend_period_;
    unsigned cgroup_num_ = 0;
    travel Tx_{1, false};
    bool ratio_task_ = false;
};

class regulator_list : public unit {
public:
    static constexpr unsigned MAX_REGULATORS = 8;

    regulator_list() { init(); }
    regulator_list(regulator_list const& o) : unit(o), items_(o.items_) { init(); }
    regulator_list& operator=(regulator_list const& o)
    {
        items_ = o.items_;
        init();
        return *this;
    }

    std::wstring name() const override { return L"Регуляторы"; }

    unsigned size() const { return MAX_REGULATORS; }
    regulator& operator[](unsigned i) { return items_[i]; }
    regulator const& operator[](unsigned i) const { return items_[i]; }

    // Loop i carries the index i.
    void init();
    // Output kinds the controller's boards allow: PWM only without current
    // outputs, current only without PWM outputs.
    void init_type(family_device const& dev);

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    std::array<regulator, MAX_REGULATORS> items_;
};

} // namespace kit::family53
