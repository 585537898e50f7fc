#pragma once
// The settings a PID loop of the КОРДА-53 and КОРДА-42 families has in both: the variable, the
// output limits and kind, the coefficient groups, the current and the pulse-width output, the
// valve and the set point's limits. Each family's loop adds its schema, task, trend period and
// valve travel, and has its own record, documents, equality and rules; the parts of the record and
// of equality that are the same in both are here.

#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/pid_tables.hpp"
#include "model/real.hpp"
#include "common/unit.hpp"

#include <array>

namespace kit::pid {

class loop : public unit {
public:
    static constexpr unsigned MAX_CGROUPS = 2;

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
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
    tagged_enum<regulator_value_definition> hand_prec() const { return hand_prec_; }
    void set_hand_prec(tagged_enum<regulator_value_definition> v) { hand_prec_ = v; }
    unsigned task_chan() const { return task_chan_; }
    void set_task_chan(unsigned v) { task_chan_ = v; }
    unsigned Tf() const { return Tf_; }
    void set_Tf(unsigned v) { Tf_ = v; }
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
    tagged_enum<ratio_rever_definition> ratio_reversed() const { return ratio_reversed_; }
    void set_ratio_reversed(tagged_enum<ratio_rever_definition> v) { ratio_reversed_ = v; }
    bool is_save_task() const { return save_task_; }
    void set_save_task(bool on) { save_task_ = on; }

    // A pulse-width loop driving its valve by two outputs.
    bool is_diff() const { return pwm_ && valve_ == regulator_valve_definition::diff; }

protected:
    // Bits 2-4 and 7 of the record's first byte: pulse width, PID, enabled, restore auto.
    void pack_flags(byte_t& b) const
    {
        put_bit(b, 2, pwm_);
        put_bit(b, 3, type_ == regulator_type_definition::pid);
        put_bit(b, 4, enabled_);
        put_bit(b, 7, restore_auto_);
    }
    void unpack_flags(byte_t b)
    {
        pwm_ = get_bit(b, 2);
        type_ = enum_of<regulator_type_definition>(get_bit(b, 3));
        enabled_ = get_bit(b, 4);
        restore_auto_ = get_bit(b, 7);
    }
    // The special algorithm's block of 21 bytes: Kp, Ti, Ko, D1, D2 and the algorithm.
    void pack_alg(byte_t* block) const
    {
        pack_real(block, alg_coeff_.Kp);
        pack_real(block + 4, alg_coeff_.Ti);
        pack_real(block + 8, alg_coeff_.Ko);
        pack_real(block + 12, alg_coeff_.D1);
        pack_real(block + 16, alg_coeff_.D2);
        block[20] = byte_t(checked(alg_));
    }
    void unpack_alg(byte_t const* block)
    {
        alg_coeff_.Kp = unpack_float(block);
        alg_coeff_.Ti = unpack_float(block + 4);
        alg_coeff_.Ko = unpack_float(block + 8);
        alg_coeff_.D1 = unpack_float(block + 12);
        alg_coeff_.D2 = unpack_float(block + 16);
        alg_ = enum_of<regulator_alg_definition>(block[20]);
    }

    // Every loop's record is written, a disabled one's too, and holds no real that is not a number.
    // The special algorithm's coefficients, then those of the groups, which the loop keeps by hand
    // (the family's field list checks its own reals): false after a record for each that is not.
    bool check_groups_finite(validator& v) const;

    // Umin and Umax count unless a two-output valve runs without position control.
    bool same_output_limits(loop const& o) const
    {
        bool const free_u =
            pwm_ && valve_ == regulator_valve_definition::diff && val_control_ == valve_control_definition::off;
        return free_u || (Umin_ == o.Umin_ && Umax_ == o.Umax_);
    }
    // The settings of the pulse-width output but the valve's travel time; PVmin unless the record
    // keeps something else in its place.
    bool same_pulse_output(loop const& o, bool with_pv_min = true) const
    {
        return out1_ == o.out1_ && out2_ == o.out2_ && lim1_ == o.lim1_ && lim2_ == o.lim2_ && Fon_ == o.Fon_
               && (!with_pv_min || PVmin_ == o.PVmin_) && PVmax_ == o.PVmax_ && pos_chan_ == o.pos_chan_
               && stop_chan_ == o.stop_chan_ && stopt_ == o.stopt_ && val_control_ == o.val_control_;
    }
    // The type, the current output and its coefficients.
    bool same_current_output(loop const& o) const
    {
        return type_ == o.type_ && aout_ == o.aout_ && Km_ == o.Km_ && Kn_ == o.Kn_;
    }

    bool enabled_ = false;
    bool restore_auto_ = true;
    bool pwm_ = false;
    real Umin_ = 0.f;
    real Umax_ = 100.f;
    unsigned chan_ = 0;
    tagged_enum<regulator_valve_definition> valve_;
    tagged_enum<regulator_value_definition> hand_prec_;
    unsigned task_chan_ = 0;
    unsigned Tf_ = 0;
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
    tagged_enum<valve_control_definition> val_control_;
    bool restrict_auto_ = false;
    bool restrict_task_ = false;
    real min_task_ = 0.f;
    real max_task_ = 0.f;
    unsigned ratio_chan_ = 0;
    tagged_enum<ratio_rever_definition> ratio_reversed_;
    bool save_task_ = false;
};

} // namespace kit::pid
