/*
 * Models a device's output channels as plain values that accessors change and that pack and unpack
 * turn into and out of a device record. The outputs class owns the 64 output objects and declares
 * its own exchange with the device, while the exchange hooks of a single output are empty. Packing
 * and unpacking both need the model_device, and the layout from formula_layout can be found once
 * and handed to each call. An output has room for two conditions, each with a formula, an
 * algorithm, a flag and a text under the same index, and its type decides through conditions()
 * whether one or both count.
 */
#pragma once
// The 64 outputs and the conditions that switch them.

#include "model/field_views.hpp"
#include "model/out_algo.hpp"
#include "model/out_formula.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/variant_enums.hpp"
#include "common/unit.hpp"

#include <vector>

namespace kit {

class model_device;

struct signal_type_definition {
    enum value_type { light, sound };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

// The values run implicitly from 0 to 3, so an entry inserted in the middle renumbers those after
// it.
struct stop_type_definition {
    enum value_type { impulse, alarm, block, permanent };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

struct confirm_type_definition {
    enum value_type { no, kv1_on, kv2_on, kv1_off, kv2_off };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

using out_type = tagged_enum<out_type_definition>;

// The bit layout of output formulas in the controller image of a device.
std::vector<formula_slot> formula_layout(model_device const& dev);

class output : public unit {
public:
    // Sizes the four per-condition arrays below. Their accessors index without a check, so i must
    // be 0 or 1.
    static constexpr unsigned MAX_FLM = 2;
    static constexpr unsigned RECORD_SIZE = 316;
    // Longest delay the record's 16-bit tenths field holds, in seconds.
    static constexpr float MAX_DELAY = 6553.5f;

    output();
    output(output const& o);
    // The argument is copied before the body runs, so an exception thrown by the copying leaves
    // the target untouched.
    output& operator=(output o);
    void swap(output& o);

    // Forwards this output's number to the static overload, which gives the name for a number
    // without needing an output object.
    std::wstring name() const override { return name(num()); }
    static std::wstring name(unsigned n);
    std::wstring full_name() const;

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& posit() const { return posit_; }
    // The text goes through korstr, as on_text and off_text do, so the getter returns korstr's
    // result and not necessarily the argument.
    void set_posit(std::wstring const& s) { posit_ = korstr(s); }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    bool is_invers() const { return invers_; }
    void set_invers(bool on) { invers_ = on; }
    bool is_alarm() const { return alarm_; }
    void set_alarm(bool on) { alarm_ = on; }
    // A blocking output keeps its state in memory.
    bool is_mem_block() const { return mem_block_; }
    void set_mem_block(bool on) { mem_block_ = on; }
    out_type type() const { return type_; }
    // Also counts the blocks of both algorithms: 40, or 20 for discrete regulation.
    void set_type(out_type t);
    float del_on() const { return del_on_; }
    void set_del_on(float v) { del_on_ = v; }
    float del_off() const { return del_off_; }
    void set_del_off(float v) { del_off_ = v; }
    std::wstring const& on_text() const { return on_text_; }
    void set_on_text(std::wstring const& s) { on_text_ = korstr(s); }
    std::wstring const& off_text() const { return off_text_; }
    void set_off_text(std::wstring const& s) { off_text_ = korstr(s); }
    tagged_enum<signal_type_definition> signal() const { return signal_; }
    void set_signal(tagged_enum<signal_type_definition> s) { signal_ = s; }
    tagged_enum<stop_type_definition> stop() const { return stop_; }
    void set_stop(tagged_enum<stop_type_definition> s) { stop_ = s; }
    unsigned butt() const { return butt_; }
    void set_butt(unsigned b) { butt_ = b; }
    // The yes/no acknowledgement is stored apart from the five-way one, so setting either leaves
    // the other as it was.
    bool is_confirm() const { return confirm_; }
    void set_confirm(bool on) { confirm_ = on; }
    // The acknowledgement where the module offers the choice of five.
    tagged_enum<confirm_type_definition> confirm() const { return confirm_kind_; }
    void set_confirm(tagged_enum<confirm_type_definition> c) { confirm_kind_ = c; }
    // Needed for calls with a bare enumerator. Without it, the built-in conversion to bool would
    // win over the one to tagged_enum, and set_confirm(confirm_type_definition::kv1_off), value 3,
    // would set confirm_ to true and leave confirm_kind_ alone.
    void set_confirm(confirm_type_definition::value_type c) { confirm_kind_ = c; }
    bool is_algo(unsigned i) const { return algo_[i]; }
    void set_algo(bool on, unsigned i) { algo_[i] = on; }
    out_formula const& fml(unsigned i) const { return fml_[i]; }
    // Replaces the formula alone: algo_[i] and invalid_[i] keep their values, so a caller that
    // means to change them too must do so itself.
    void set_fml(out_formula const& f, unsigned i) { fml_[i] = f; }
    out_algo const& alg(unsigned i) const { return alg_[i]; }
    void set_alg(out_algo const& a, unsigned i) { alg_[i] = a; }
    std::wstring const& invalid_formula(unsigned i) const { return invalid_[i]; }
    // Kept exactly as given, without the korstr step of the other texts.
    void set_invalid_formula(std::wstring const& s, unsigned i) { invalid_[i] = s; }

    // Conditions in use: two for discrete regulation, else one.
    unsigned conditions() const { return type_.value() == out_type_definition::discrete ? 2 : 1; }

    // layout, where given, is the device's formula layout (formula_layout), found once for all
    // the records of an exchange.
    void pack(void* buf, unsigned size, model_device const& dev,
              std::vector<formula_slot> const* layout = nullptr) const;
    // A layout passed here has to come from formula_layout for the same dev, since it describes
    // that device's controller image.
    void unpack(void const* buf, unsigned size, model_device const& dev,
                std::vector<formula_slot> const* layout = nullptr);

    friend bool operator==(output const& a, output const& b);

private:
    // The return type is deduced, so this can be called only after its definition in the same
    // translation unit. Code elsewhere goes through field_views().
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<output>> field_views();

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void validate_fml(unsigned i, validator& v) const;
    void validate_alg(unsigned i, validator& v) const;
    bool out_in_cmd(model_device const& dev, unsigned number) const;

    bool enabled_ = false;
    std::wstring posit_;
    bool arch_ = false;
    bool invers_ = false;
    bool alarm_ = false;
    bool mem_block_ = false;
    // Change it through set_type, which also keeps the algorithms' block counts in step; a plain
    // assignment would skip that.
    out_type type_;
    float del_on_ = 0;
    float del_off_ = 0;
    std::wstring on_text_;
    std::wstring off_text_;
    tagged_enum<signal_type_definition> signal_;
    tagged_enum<stop_type_definition> stop_;
    unsigned butt_ = 1;
    bool confirm_ = false;
    // Starts at kv2_on, not at the first enumerator, so a new output has confirm() equal to kv2_on
    // while is_confirm() is false.
    tagged_enum<confirm_type_definition> confirm_kind_{confirm_type_definition::kv2_on};
    bool algo_[MAX_FLM] = {false, false};
    out_formula fml_[MAX_FLM];
    out_algo alg_[MAX_FLM];
    std::wstring invalid_[MAX_FLM];
};

// Holds its elements by value in a fixed array, so references to them stay valid as long as this
// object lives. size() tells how many channels the controller has, not how many elements are
// stored.
class outputs : public unit {
public:
    static constexpr unsigned MAX_OUTPUTS = 64;

    // Numbering is left to init(); until it has run, name() of an element has no assigned number
    // to work from.
    outputs() = default;
    outputs(outputs const& o);
    outputs& operator=(outputs const& o);

    // The channels the module's controller has.
    unsigned size() const;
    // Does nothing, because the array is fixed: neither size() nor the elements change.
    void resize(unsigned) {}
    bool empty() const { return false; }
    // There is no range check. Indices 0 to 63 are valid whatever size() returns, so a loop over
    // the channels present must stop at size() itself.
    output& operator[](unsigned i) { return o_[i]; }
    output const& operator[](unsigned i) const { return o_[i]; }
    std::wstring name() const override { return L"Выходные каналы"; }

    bool has_pwm_out() const;
    bool can_rim_reg() const;
    // Static, so it can be asked of a device without an outputs object at hand.
    static bool has_curr_out(model_device const& dev);
    bool has_active_out() const;
    // Numbers the outputs 0..63.
    void init();

    friend bool operator==(outputs const& a, outputs const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    output o_[MAX_OUTPUTS];
};

} // namespace kit
