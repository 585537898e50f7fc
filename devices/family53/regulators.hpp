#pragma once
// The eight PID loops of the controller and their two blocks of records.

#include "common/unit.hpp"
#include "family53/version.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/delay.hpp"
#include "model/pid_tables.hpp"
#include "model/real.hpp"

#include <array>
#include <string>

namespace ORDIK_MODULE_NS::family53 {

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

class regulator : public unit {
public:
    using coeff_group = pid::coeff_group;
    using alg_coeff_group = pid::alg_coeff_group;
    using travel = basic_delay<delay2_traits>;

    static constexpr unsigned MAX_CGROUPS = 2;
    // Channel numbers + 1 of the first output and the first analog output are
    // these + 1.
    static constexpr unsigned OUT_START = 340;
    static constexpr unsigned AOUT_START = 485;
    // Record sizes of the odd and even loops before and from firmware 1.07.
    static constexpr unsigned ODD_SHORT = 68, ODD_LONG = 80, EVEN_SHORT = 92, EVEN_LONG = 104;

    static std::wstring name(unsigned i) { return L"Регулятор " + std::to_wstring(i + 1); }
    std::wstring name() const override { return name(num()); }

    // The record size of this loop for a firmware version.
    static unsigned record_size(unsigned index, firmware_version const& v);

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_casc() const { return casc_; }
    void set_casc(bool on) { casc_ = on; }
    bool can_casc() const { return num() % 2 == 0; }
    bool is_restore_auto() const { return restore_auto_; }
    void set_restore_auto(bool on) { restore_auto_ = on; }
    bool is_pwm() const { return pwm_; }
    void set_pwm(bool on) { pwm_ = on; }
    real Umin() const { return Umin_; }
    void set_Umin(real v) { Umin_ = v; }
    real Umax() const { return Umax_; }
    void set_Umax(real v) { Umax_ = v; }
    unsigned chan() const { return chan_; }
    void set_chan(unsigned v) { chan_ = v; }
    tagged_enum<regulator_valve_definition> valve() const { return valve_; }
    void set_valve(tagged_enum<regulator_valve_definition> v) { valve_ = v; }
    tagged_enum<regulator_valve_ind_definition> valve_ind() const { return valve_ind_; }
    void set_valve_ind(tagged_enum<regulator_valve_ind_definition> v) { valve_ind_ = v; }
    tagged_enum<regulator_task_definition> task() const { return task_; }
    void set_task(tagged_enum<regulator_task_definition> v) { task_ = v; }
    tagged_enum<regulator_value_definition> hand_prec() const { return hand_prec_; }
    void set_hand_prec(tagged_enum<regulator_value_definition> v) { hand_prec_ = v; }
    unsigned task_chan() const { return task_chan_; }
    void set_task_chan(unsigned v) { task_chan_ = v; }
    unsigned net_num() const { return net_num_; }
    void set_net_num(unsigned v) { net_num_ = v; }
    tagged_enum<trend_period_definition> trend_period() const { return trend_period_; }
    void set_trend_period(tagged_enum<trend_period_definition> v) { trend_period_ = v; }
    unsigned Tf() const { return Tf_; }
    void set_Tf(unsigned v) { Tf_ = v; }
    unsigned cgroup_num() const { return cgroup_num_ < 1 ? cgroup_num_ : 1; }
    void set_cgroup_num(unsigned v) { cgroup_num_ = v < 1 ? v : 1; }
    coeff_group const& cgroup(unsigned i) const { return cgroups_[i]; }
    void set_cgroup(unsigned i, coeff_group const& g) { cgroups_[i] = g; }
    tagged_enum<regulator_type_definition> type() const { return type_; }
    void set_type(tagged_enum<regulator_type_definition> v) { type_ = v; }
    unsigned aout() const { return aout_; }
    void set_aout(unsigned v) { aout_ = v; }
    int Km() const { return Km_; }
    void set_Km(int v) { Km_ = v; }
    int Kn() const { return Kn_; }
    void set_Kn(int v) { Kn_ = v; }
    tagged_enum<regulator_alg_definition> alg() const { return alg_; }
    void set_alg(tagged_enum<regulator_alg_definition> v) { alg_ = v; }
    alg_coeff_group const& alg_coeff() const { return alg_coeff_; }
    void set_alg_coeff(alg_coeff_group const& g) { alg_coeff_ = g; }
    unsigned out1() const { return out1_; }
    void set_out1(unsigned v) { out1_ = v; }
    unsigned out2() const { return out2_; }
    void set_out2(unsigned v) { out2_ = v; }
    unsigned lim1() const { return lim1_; }
    void set_lim1(unsigned v) { lim1_ = v; }
    unsigned lim2() const { return lim2_; }
    void set_lim2(unsigned v) { lim2_ = v; }
    real Fon() const { return Fon_; }
    void set_Fon(real v) { Fon_ = v; }
    unsigned PVmin() const { return PVmin_; }
    void set_PVmin(unsigned v) { PVmin_ = v; }
    unsigned PVmax() const { return PVmax_; }
    void set_PVmax(unsigned v) { PVmax_ = v; }
    unsigned pos_chan() const { return pos_chan_; }
    void set_pos_chan(unsigned v) { pos_chan_ = v; }
    unsigned stop_chan() const { return stop_chan_; }
    void set_stop_chan(unsigned v) { stop_chan_ = v; }
    real stopt() const { return stopt_; }
    void set_stopt(real v) { stopt_ = v; }
    travel const& Tx() const { return Tx_; }
    void set_Tx(travel const& v) { Tx_ = v; }
    tagged_enum<valve_control_definition> val_control() const { return val_control_; }
    void set_val_control(tagged_enum<valve_control_definition> v) { val_control_ = v; }
    bool is_restrict_auto() const { return restrict_auto_; }
    void set_restrict_auto(bool on) { restrict_auto_ = on; }
    bool is_restrict_task() const { return restrict_task_; }
    void set_restrict_task(bool on) { restrict_task_ = on; }
    real min_task() const { return min_task_; }
    void set_min_task(real v) { min_task_ = v; }
    real max_task() const { return max_task_; }
    void set_max_task(real v) { max_task_ = v; }
    unsigned ratio_chan() const { return ratio_chan_; }
    void set_ratio_chan(unsigned v) { ratio_chan_ = v; }
    bool is_ratio_task() const { return ratio_task_; }
    void set_ratio_task(bool on) { ratio_task_ = on; }
    tagged_enum<ratio_rever_definition> ratio_reversed() const { return ratio_reversed_; }
    void set_ratio_reversed(tagged_enum<ratio_rever_definition> v) { ratio_reversed_ = v; }
    bool is_save_task() const { return save_task_; }
    void set_save_task(bool on) { save_task_ = on; }

    // This odd loop is the outer loop of the enabled cascade of the loop before
    // it.
    bool is_ext_loop(family_device const& dev) const;

    // One record of this loop (odd or even by its index) in the layout of the
    // firmware version.
    void pack(byte_t* rec, unsigned size, firmware_version const& v) const;
    void unpack(byte_t const* rec, unsigned size, firmware_version const& v);

    friend bool operator==(regulator const& a, regulator const& b);

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();
    void validate_diff(validator& v, family_device const& dev) const;
    bool is_even_casc() const { return can_casc() && casc_; }

    bool enabled_ = false;
    bool casc_ = false;
    bool restore_auto_ = true;
    bool pwm_ = false;
    real Umin_ = 0.f;
    real Umax_ = 100.f;
    unsigned chan_ = 0;
    tagged_enum<regulator_valve_definition> valve_;
    tagged_enum<regulator_valve_ind_definition> valve_ind_;
    tagged_enum<regulator_task_definition> task_;
    tagged_enum<regulator_value_definition> hand_prec_;
    unsigned task_chan_ = 0;
    unsigned net_num_ = 0;
    tagged_enum<trend_period_definition> trend_period_;
    unsigned Tf_ = 0;
    unsigned cgroup_num_ = 0;
    std::array<coeff_group, MAX_CGROUPS> cgroups_{};
    tagged_enum<regulator_type_definition> type_;
    unsigned aout_ = 0;
    int Km_ = 0;
    int Kn_ = 0;
    tagged_enum<regulator_alg_definition> alg_;
    alg_coeff_group alg_coeff_;
    unsigned out1_ = 0;
    unsigned out2_ = 0;
    unsigned lim1_ = 0;
    unsigned lim2_ = 0;
    real Fon_ = 3600.f;
    unsigned PVmin_ = 0;
    unsigned PVmax_ = 100;
    unsigned pos_chan_ = 0;
    unsigned stop_chan_ = 0;
    real stopt_ = 0.1f;
    travel Tx_{1, false};
    tagged_enum<valve_control_definition> val_control_;
    bool restrict_auto_ = false;
    bool restrict_task_ = false;
    real min_task_ = 0.f;
    real max_task_ = 0.f;
    unsigned ratio_chan_ = 0;
    bool ratio_task_ = false;
    tagged_enum<ratio_rever_definition> ratio_reversed_;
    bool save_task_ = false;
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

} // namespace ORDIK_MODULE_NS::family53
