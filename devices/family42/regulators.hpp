#pragma once
// The four control loops of a КОРДА-42 controller. Loops 1 and 2 are full loops with a special
// algorithm; loops 3 and 4 work alone or as the outer loop of a cascade on loop 1 or 2.

#include "family42/trends.hpp"
#include "model/bytes.hpp"
#include "model/pid_tables.hpp"
#include "model/real.hpp"
#include "model/scale.hpp"
#include "common/unit.hpp"

#include <array>
#include <utility>

namespace ORDIK_MODULE_NS::family42 {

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

// What a cyclogram stage makes of a loop.
struct reg_mode_definition {
    enum value_type { none = 0, hand = 1, automatic = 2, casc_prog = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using schema_type = tagged_enum<schema_type_definition>;
using regulator_task = tagged_enum<regulator_task_definition>;
using reg_mode = tagged_enum<reg_mode_definition>;

class regulator : public unit {
public:
    using coeff_group = pid::coeff_group;
    using alg_coeff_group = pid::alg_coeff_group;

    static constexpr unsigned MAX_CGROUPS = 2;
    // Pulse outputs are kept in the record relative to this channel code + 1.
    static constexpr unsigned OUT_PWM_START = 30, OUT_ANALOG_START = 0;
    // A plain channel reference that refers to nothing.
    static constexpr unsigned NO_CHAN = 255;

    static std::wstring name(unsigned n) { return L"Регулятор " + std::to_wstring(n + 1); }
    std::wstring name() const override { return name(num()); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    schema_type schema() const { return schema_; }
    void set_schema(schema_type v) { schema_ = v; }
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
    regulator_task task() const { return task_; }
    void set_task(regulator_task v) { task_ = v; }
    unsigned task_chan() const { return task_chan_; }
    void set_task_chan(unsigned v) { task_chan_ = v; }
    family42::trend_period trend_period() const { return trend_period_; }
    void set_trend_period(family42::trend_period v) { trend_period_ = v; }
    unsigned Tf() const { return Tf_; }
    void set_Tf(unsigned v) { Tf_ = v; }
    unsigned cgroup_num() const { return cgroup_num_ <= 1 ? cgroup_num_ : 1; }
    void set_cgroup_num(unsigned v) { cgroup_num_ = v; }
    coeff_group const& cgroup(unsigned i) const { return cgroups_[i]; }
    void set_cgroup(unsigned i, coeff_group const& g) { cgroups_[i] = g; }
    bool is_restore_auto() const { return restore_auto_; }
    void set_restore_auto(bool on) { restore_auto_ = on; }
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
    unsigned Tx() const { return Tx_; }
    void set_Tx(unsigned v) { Tx_ = v; }
    tagged_enum<valve_control_definition> val_control() const { return val_control_; }
    void set_val_control(tagged_enum<valve_control_definition> v) { val_control_ = v; }
    bool is_restrict_task() const { return restrict_task_; }
    void set_restrict_task(bool on) { restrict_task_ = on; }
    real min_task() const { return min_task_; }
    void set_min_task(real v) { min_task_ = v; }
    real max_task() const { return max_task_; }
    void set_max_task(real v) { max_task_ = v; }
    tagged_enum<regulator_value_definition> hand_prec() const { return hand_prec_; }
    void set_hand_prec(tagged_enum<regulator_value_definition> v) { hand_prec_ = v; }
    bool is_restrict_auto() const { return restrict_auto_; }
    void set_restrict_auto(bool on) { restrict_auto_ = on; }
    bool is_save_task() const { return save_task_; }
    void set_save_task(bool on) { save_task_ = on; }
    unsigned ratio_chan() const { return ratio_chan_; }
    void set_ratio_chan(unsigned v) { ratio_chan_ = v; }
    tagged_enum<ratio_rever_definition> ratio_reversed() const { return ratio_reversed_; }
    void set_ratio_reversed(tagged_enum<ratio_rever_definition> v) { ratio_reversed_ = v; }

    bool can_casc() const { return num() < 2; }
    unsigned pair_num() const { return num() < 2 ? num() + 2 : num() - 2; }
    // Loop 3 or 4 whose pair is an enabled cascade.
    bool is_ext_loop(device_model const& dev) const;
    // The scale of the variable a stage in `mode` sets: the own variable in "auto", the pair's in
    // "casc_prog"; 0..100 otherwise or when that variable has no scale.
    scale chan_scale(reg_mode mode, device_model const& dev) const;

    // The record of the layout that firmware `older` (below 1.01) or later uses.
    static unsigned record_size(unsigned number, bool older);
    void pack(byte_t* r, bool older) const;
    void unpack(byte_t const* r, bool older);

    friend bool operator==(regulator const& a, regulator const& b);

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    static auto const& field_list();
    void validate_diff(validator& v, device_model const& dev) const;

    bool enabled_ = false;
    schema_type schema_{schema_type_definition::simple};
    bool pwm_ = false;
    real Umin_ = 0.f;
    real Umax_ = 100.f;
    unsigned chan_ = 0;
    tagged_enum<regulator_valve_definition> valve_;
    regulator_task task_{regulator_task_definition::manual};
    unsigned task_chan_ = 0;
    family42::trend_period trend_period_;
    unsigned Tf_ = 0;
    unsigned cgroup_num_ = 0;
    std::array<coeff_group, MAX_CGROUPS> cgroups_{};
    bool restore_auto_ = true;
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
    unsigned Tx_ = 5;
    tagged_enum<valve_control_definition> val_control_;
    real min_task_ = 0.f;
    real max_task_ = 0.f;
    tagged_enum<regulator_value_definition> hand_prec_;
    bool restrict_auto_ = false;
    bool restrict_task_ = false;
    unsigned ratio_chan_ = 0;
    tagged_enum<ratio_rever_definition> ratio_reversed_;
    bool save_task_ = false;
};

class regulator_list : public unit {
public:
    static constexpr unsigned MAX_REGULATORS = 4;

    explicit regulator_list(profile const& prof = korda42ntm_profile) : prof_(&prof) { init(); }
    regulator_list(regulator_list const& o) : unit(o), prof_(o.prof_), items_(o.items_) { init(); }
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

} // namespace ORDIK_MODULE_NS::family42
