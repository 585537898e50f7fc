/*
 * Keeps each loop's settings in a regulator and holds the two of them by value in a
 * regulator_list, which is itself a unit. Nearly all setters store what they get, and checking is
 * a separate step declared as do_validate, so an object may hold settings that have not been
 * checked yet. pack and unpack carry a loop between its members and its device record, while
 * do_save and do_load carry it to and from a storage node. The loops are not interchangeable:
 * can_casc is true for number 0 alone, and the two records differ in length.
 */
#pragma once
// The two PID control loops of the controller and their records.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/pid_tables.hpp"
#include "model/real.hpp"
#include "common/unit.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace kit {

// The declarations below use the device only by reference or pointer, so this forward declaration
// is enough and the header need not include its definition.
class control_device;

// The macro expands inside a struct that has already declared value_type, so the enum must stand
// above it. all() returns a pair of pointers, the first entry and one past the last, in the form
// tagged_enum tables are walked.
#define ORDIK_ENUM_TABLE                                   \
    using tag_type = default_tag_type;                     \
    using entry = tagged_enum_entry<value_type, tag_type>; \
    static std::pair<entry const*, entry const*> all();

struct schema_type_definition {
    enum value_type { simple, cascad, prog, ratio, indirect };
    ORDIK_ENUM_TABLE
};
struct regulator_out_type_definition {
    enum value_type { curr, pwm, rim };
    ORDIK_ENUM_TABLE
};
struct regulator_valve_definition {
    enum value_type { open, close };
    ORDIK_ENUM_TABLE
};
struct regulator_alg_definition {
    enum value_type { none, sa1, sa2 };
    ORDIK_ENUM_TABLE
};

#undef ORDIK_ENUM_TABLE

using pid::ratio_rever_definition;
using pid::regulator_value_definition;
using pid::regulator_valve_ind_definition;
using pid::valve_control_definition;

// Settings of one loop. The loop knows its place through num(), which counts from 0 and decides
// both the caption and the right to a cascade.
class regulator : public unit {
public:
    static constexpr unsigned MAX_CGROUPS = 2;
    static constexpr unsigned OUT_PWM_START = 54;
    static constexpr unsigned OUT_ANALOG_START = 0;
    // The second loop's record is 20 bytes shorter (108 - 88), so an offset of 88 or more exists
    // only in the first loop's record.
    static constexpr unsigned RECORD_SIZE = 108;
    static constexpr unsigned SHORT_RECORD_SIZE = 88;

    struct coeff_group {
        float Ko = 1, Kp = 1, Ti = 10, Td = 0;
        // Floats are compared through real_eq rather than ==. The members are listed by hand, so a
        // new coefficient has to be added here or a change of it goes unnoticed.
        friend bool operator==(coeff_group const& a, coeff_group const& b)
        {
            return real_eq(a.Ko, b.Ko) && real_eq(a.Kp, b.Kp) && real_eq(a.Ti, b.Ti) && real_eq(a.Td, b.Td);
        }
    };

    struct alg_coeff_group {
        float q = 0, d = 0, lev_lim = 0;
        std::uint16_t ray_plus = 0, ray_minus = 0;
        float lim = 0, coeff = 0;
        std::uint16_t fnum = 0;
        std::uint8_t mperd = 0;
        // The float members go through real_eq, while the four integer members must match exactly.
        // A new member has to be added to this list as well.
        friend bool operator==(alg_coeff_group const& a, alg_coeff_group const& b)
        {
            return real_eq(a.q, b.q) && real_eq(a.d, b.d) && real_eq(a.lev_lim, b.lev_lim) && real_eq(a.lim, b.lim)
                   && real_eq(a.coeff, b.coeff) && a.ray_plus == b.ray_plus && a.ray_minus == b.ray_minus
                   && a.fnum == b.fnum && a.mperd == b.mperd;
        }
    };

    using schema_t = tagged_enum<schema_type_definition>;
    using out_type_t = tagged_enum<regulator_out_type_definition>;

    // The caption counts from 1 while the loop number counts from 0: name(0) ends in 1 and name(1)
    // ends in 2. The static form gives a caption without needing a loop object.
    static std::wstring name(unsigned n) { return L"Регулятор " + std::to_wstring(n + 1); }
    std::wstring name() const override { return name(num()); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    schema_t schema() const { return schema_; }
    void set_schema(schema_t v) { schema_ = v; }
    out_type_t out_type() const { return out_type_; }
    // Only the type changes here. The number in out_ stays as it was, so a caller that switches
    // the type must also set the output that goes with it.
    void set_out_type(out_type_t v) { out_type_ = v; }
    bool is_restore_auto() const { return restore_auto_; }
    void set_restore_auto(bool on) { restore_auto_ = on; }
    unsigned Umin() const { return Umin_; }
    void set_Umin(unsigned v) { Umin_ = v; }
    unsigned Umax() const { return Umax_; }
    void set_Umax(unsigned v) { Umax_ = v; }
    unsigned chan() const { return chan_; }
    void set_chan(unsigned v) { chan_ = v; }
    unsigned chan_color() const { return chan_color_; }
    void set_chan_color(unsigned v) { chan_color_ = v; }
    real dead_space() const { return dead_space_; }
    void set_dead_space(real v) { dead_space_ = v; }
    tagged_enum<regulator_valve_definition> valve() const { return valve_; }
    void set_valve(tagged_enum<regulator_valve_definition> v) { valve_ = v; }
    tagged_enum<regulator_valve_ind_definition> valve_ind() const { return valve_ind_; }
    void set_valve_ind(tagged_enum<regulator_valve_ind_definition> v) { valve_ind_ = v; }
    bool is_max_delta() const { return is_max_delta_; }
    // The switch and the number are independent: turning the switch off leaves max_delta_ alone,
    // and turning it on again brings the same number back into use.
    void set_is_max_delta(bool on) { is_max_delta_ = on; }
    float max_delta() const { return max_delta_; }
    void set_max_delta(float v) { max_delta_ = v; }
    unsigned hand_chan() const { return hand_chan_; }
    void set_hand_chan(unsigned v) { hand_chan_ = v; }
    tagged_enum<regulator_value_definition> hand_prec() const { return hand_prec_; }
    void set_hand_prec(tagged_enum<regulator_value_definition> v) { hand_prec_ = v; }
    unsigned task_chan() const { return task_chan_; }
    void set_task_chan(unsigned v) { task_chan_ = v; }
    tagged_enum<trend_period_definition> trend_period() const { return trend_period_; }
    void set_trend_period(tagged_enum<trend_period_definition> v) { trend_period_ = v; }
    unsigned Tf() const { return Tf_; }
    void set_Tf(unsigned v) { Tf_ = v; }
    // The index is clamped both here and in the setter: 0 stays 0, while 1, 2 or 7 all become 1.
    // cgroup(cgroup_num()) therefore stays inside the array. The literal 1 is MAX_CGROUPS - 1
    // written out, so a third group would need both functions changed.
    unsigned cgroup_num() const { return cgroup_num_ < 1 ? cgroup_num_ : 1; }
    void set_cgroup_num(unsigned v) { cgroup_num_ = v < 1 ? v : 1; }
    // The index must be below MAX_CGROUPS, as std::array does not check it here. The reference
    // points into this object and shows later changes made by set_cgroup.
    coeff_group const& cgroup(unsigned i) const { return cgroups_[i]; }
    void set_cgroup(unsigned i, coeff_group const& g) { cgroups_[i] = g; }
    unsigned out() const { return out_; }
    // out() and aout() read the same member: after set_aout(3), out() is 3 too. There is no
    // separate analog number to keep in step.
    unsigned aout() const { return out_; }
    void set_out(unsigned v) { out_ = v; }
    void set_aout(unsigned v) { out_ = v; }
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
    unsigned ratio_hand_chan() const { return ratio_hand_chan_; }
    void set_ratio_hand_chan(unsigned v) { ratio_hand_chan_ = v; }
    unsigned ratio_dir_chan() const { return ratio_dir_chan_; }
    void set_ratio_dir_chan(unsigned v) { ratio_dir_chan_ = v; }
    unsigned ratio_ref_chan() const { return ratio_ref_chan_; }
    void set_ratio_ref_chan(unsigned v) { ratio_ref_chan_ = v; }
    tagged_enum<ratio_rever_definition> ratio_reversed() const { return ratio_reversed_; }
    void set_ratio_reversed(tagged_enum<ratio_rever_definition> v) { ratio_reversed_ = v; }
    bool is_save_task() const { return save_task_; }
    void set_save_task(bool on) { save_task_ = on; }

    // True for the first loop only, whatever schema is currently set; a caller that offers the
    // cascade schema has to ask this separately.
    bool can_casc() const { return num() == 0; }
    // The second loop is the outer loop of the first loop's cascade.
    bool is_ext_loop(control_device const& dev) const;

    // The record of the first loop (108 bytes) or of the second (88 bytes).
    void pack(byte_t* rec, unsigned size) const;
    // Counterpart of pack: size has to name the same layout that the record was packed with,
    // RECORD_SIZE or SHORT_RECORD_SIZE, and rec must have that many readable bytes.
    void unpack(byte_t const* rec, unsigned size);

    // Equality of verification; the device's version decides whether the colour counts.
    bool do_eq(regulator const& o, control_device const* dev) const;
    // Plain comparison has no device at hand and passes null, so do_eq must accept a null dev and
    // decide about the colour without a version.
    friend bool operator==(regulator const& a, regulator const& b) { return a.do_eq(b, nullptr); }

protected:
    // A loop transfers nothing by itself, so these three overrides are empty. regulator_list has
    // its own overrides of the same operations.
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    // The return type is deduced, so the function can be called only after its definition, in the
    // source file that holds it. Code elsewhere reaches the entries through field_views().
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<regulator>> field_views();

private:
    // Every plain member has an initialiser because regulator_list creates its loops as array
    // elements, with no arguments. A new loop is disabled and has Umin 0 and Umax 100.
    bool enabled_ = false;
    schema_t schema_;
    out_type_t out_type_;
    bool restore_auto_ = true;
    unsigned Umin_ = 0;
    unsigned Umax_ = 100;
    unsigned chan_ = 0;
    unsigned chan_color_ = 0;
    real dead_space_ = 0.f;
    tagged_enum<regulator_valve_definition> valve_;
    tagged_enum<regulator_valve_ind_definition> valve_ind_;
    bool is_max_delta_ = false;
    float max_delta_ = 1.f;
    unsigned hand_chan_ = 0;
    tagged_enum<regulator_value_definition> hand_prec_;
    unsigned task_chan_ = 0;
    tagged_enum<trend_period_definition> trend_period_;
    unsigned Tf_ = 0;
    unsigned cgroup_num_ = 0;
    // Both groups start from coeff_group's own initialisers (Ko 1, Kp 1, Ti 10, Td 0), not from
    // zeros, even with the empty braces.
    std::array<coeff_group, MAX_CGROUPS> cgroups_{};
    unsigned out_ = 0;
    tagged_enum<regulator_alg_definition> alg_;
    alg_coeff_group alg_coeff_;
    unsigned out1_ = 0;
    unsigned out2_ = 0;
    unsigned lim1_ = 0;
    unsigned lim2_ = 0;
    real Fon_ = 10.f;
    unsigned PVmin_ = 0;
    unsigned PVmax_ = 100;
    unsigned pos_chan_ = 0;
    unsigned stop_chan_ = 0;
    real stopt_ = 0.1f;
    unsigned Tx_ = 30;
    tagged_enum<valve_control_definition> val_control_;
    bool restrict_auto_ = false;
    bool restrict_task_ = false;
    // Both bounds start at 0, so turning restrict_task_ on in a new loop without setting them
    // leaves the range 0 to 0.
    real min_task_ = 0.f;
    real max_task_ = 0.f;
    unsigned ratio_chan_ = 0;
    unsigned ratio_hand_chan_ = 0;
    unsigned ratio_dir_chan_ = 1;
    unsigned ratio_ref_chan_ = 1;
    tagged_enum<ratio_rever_definition> ratio_reversed_;
    bool save_task_ = false;
};

// Owner of both loops. The number of loops is fixed, so an unused loop is marked through its
// enabled flag and is never removed.
class regulator_list : public unit {
public:
    // The first loop's record is 108 bytes, the second's 88; their addresses are the profile's.
    static constexpr unsigned MAX_REGULATORS = 2;

    regulator_list() { init(true); }
    // The unit part and the loops are copied first, then init(false) runs on the finished members.
    // Only the default constructor passes true.
    regulator_list(regulator_list const& o) : unit(o), items_(o.items_) { init(false); }
    regulator_list& operator=(regulator_list const& o)
    {
        // The copy is completed before this object is touched, so an exception while copying
        // leaves the old loops intact, and assigning a list to itself works. Only items_ is
        // exchanged; the unit part is not assigned.
        regulator_list copy(o);
        std::swap(items_, copy.items_);
        // init has to run again because the swap has just replaced the contents of the array
        // elements with those of the temporary list.
        init(false);
        return *this;
    }

    std::wstring name() const override { return L"Регуляторы"; }

    // Counts both loops, enabled or not; a caller interested in working loops has to ask
    // is_enabled() of each.
    unsigned size() const { return MAX_REGULATORS; }
    // The index must be 0 or 1 and is not checked. The reference stays valid as long as the list
    // does, but after an assignment to the list it shows the new settings.
    regulator& operator[](unsigned i) { return items_[i]; }
    regulator const& operator[](unsigned i) const { return items_[i]; }

    // Compares loop by loop, in order, through regulator's own ==, hence without a device. Equal
    // loops in swapped places make the lists unequal.
    friend bool operator==(regulator_list const& a, regulator_list const& b) { return a.items_ == b.items_; }

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    void init(bool colours);

    std::array<regulator, MAX_REGULATORS> items_;
};

} // namespace kit
