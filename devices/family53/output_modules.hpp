#pragma once
// The discrete outputs of a КОРДА-53 controller: nine output modules of up to 20 outputs, each
// output with its switch-on and switch-off logic, and the two analog output modules.

#include "model/field_views.hpp"
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "family53/analog_outputs.hpp"
#include "family53/modif.hpp"
#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "model/delay.hpp"

namespace kit::family53 {

class family_device;

struct out_type_definition {
    enum value_type : unsigned { signal = 0, discrete = 1, block = 2, start = 3, pwm = 4 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all();
};

struct signal_type_definition {
    enum value_type : unsigned { light = 0, sound = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all();
};

struct stop_type_definition {
    enum value_type : unsigned { impulse = 0, alarm = 1, block = 2, permanent = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all();
};

struct display_type_definition {
    enum value_type : unsigned { none = 0, mnemos = 1, trends = 2, bars = 3, values = 4, analog = 5 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all();
    // How many groups of the kind the device has.
    static unsigned count(const family_device& dev, value_type code);
    // The code a record keeps for a type, and the type of a record's code (the table's first entry
    // for a code the layout has not).
    static unsigned code(value_type v);
    static tagged_enum<display_type_definition> of_code(unsigned code);
};

class output : public unit {
public:
    static constexpr unsigned MAX_FLM = 2;
    // The record of the largest layout; the module's layout has record_size().
    static constexpr std::size_t RECORD_SIZE = 564;
    static std::size_t record_size();
    static constexpr unsigned PWM = out_type_definition::pwm;
    // Cause of the record on the external panel number.
    static constexpr int BUTT_CAUSE = 20;
    // Cause of the record on a kind the layout's record has no code for.
    static constexpr int TYPE_CAUSE = 21;

    // Algorithms of the layout's block count.
    output() { set_type(type_); }
    output(const output&) = default;
    output& operator=(const output&) = default;

    // "Выход W%d.%02d" of (module + 1, number + 1).
    static std::wstring name(unsigned module, unsigned number);
    std::wstring name() const override { return name(mod_num_, num()); }
    // The name, then " - " and the output's own name when that is not blank.
    std::wstring full_name() const;

    unsigned mod_num() const { return mod_num_; }
    unsigned module() const { return mod_num_; }
    void set_num(unsigned module, unsigned number)
    {
        mod_num_ = module;
        unit::set_num(number);
    }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool v) { enabled_ = v; }
    const std::wstring& posit() const { return posit_; }
    void set_posit(const std::wstring& v);
    bool is_arch() const { return arch_; }
    void set_arch(bool v) { arch_ = v; }
    bool is_alarm() const { return alarm_; }
    void set_alarm(bool v) { alarm_ = v; }
    bool is_invers() const { return invers_; }
    void set_invers(bool v) { invers_ = v; }
    tagged_enum<out_type_definition> type() const { return type_; }
    // Also gives both algorithms the layout's blocks divided by the slots the kind uses.
    void set_type(tagged_enum<out_type_definition> t);
    basic_delay<delay_traits> del_on() const { return del_on_; }
    void set_del_on(basic_delay<delay_traits> d) { del_on_ = d; }
    basic_delay<delay_traits> del_off() const { return del_off_; }
    void set_del_off(basic_delay<delay_traits> d) { del_off_ = d; }
    tagged_enum<display_type_definition> alarm_type() const { return alarm_type_; }
    void set_alarm_type(tagged_enum<display_type_definition> t) { alarm_type_ = t; }
    unsigned alarm_num() const { return alarm_num_; }
    void set_alarm_num(unsigned n) { alarm_num_ = n; }
    tagged_enum<signal_type_definition> signal() const { return signal_; }
    void set_signal(tagged_enum<signal_type_definition> s) { signal_ = s; }
    tagged_enum<stop_type_definition> stop() const { return stop_; }
    void set_stop(tagged_enum<stop_type_definition> s) { stop_ = s; }
    unsigned butt() const { return butt_; }
    void set_butt(unsigned b) { butt_ = b; }
    bool is_confirm() const { return confirm_; }
    void set_confirm(bool v) { confirm_ = v; }
    bool is_memblock() const { return memblock_; }
    void set_memblock(bool v) { memblock_ = v; }
    bool is_algo(unsigned i) const { return is_algo_[i]; }
    void set_algo(bool flag, unsigned i) { is_algo_[i] = flag; }
    const out_formula& fml(unsigned i) const { return formulas_[i]; }
    void set_fml(const out_formula& f, unsigned i) { formulas_[i] = f; }
    const out_algo& alg(unsigned i) const { return algos_[i]; }
    unsigned alg_size(unsigned i) const { return algos_[i].size(); }
    // An algorithm other than the one held is the document's own.
    void set_alg(const out_algo& a, unsigned i)
    {
        if (!(algos_[i] == a))
            held_algo_[i] = false;
        algos_[i] = a;
    }
    // The algorithm of `from`'s slot i, with what its document holds beside the text.
    void take_alg(const output& from, unsigned i)
    {
        algos_[i] = from.algos_[i];
        held_algo_[i] = from.held_algo_[i];
    }

    // Formula slots the kind uses: 2 for a discrete output, else 1.
    unsigned slots() const { return type_ == out_type_definition::discrete ? 2 : 1; }

    void pack(std::uint8_t* record, std::size_t size, const family_device& dev) const;
    void unpack(const std::uint8_t* record, std::size_t size, const family_device& dev);
    // The slots from their area of the record, `size` bytes (what it lacks reads as zeros), with the
    // formula types as the record codes them and the is-algorithm flags; the output's type decides
    // which slots are used.
    void unpack_formulas(const std::array<unsigned, MAX_FLM>& types, const std::array<bool, MAX_FLM>& algo,
                         const std::uint8_t* data, std::size_t size, const family_device& dev);

    // The output as its record gives it back: the formula kinds "d" and "e" share a code, which
    // reads back as the kind the output's type takes.
    output held(const family_profile& prof) const;
    // The kind of the two that share the record's code, "к" or "г", an output of this type reads
    // back.
    static formula_type_definition::value_type shared_kind(out_type_definition::value_type type,
                                                           const family_profile& prof);

    // The forced-indication rule: the group number must be below the device's count of the kind
    // (reported with `cause`), and mimic schemes need a firmware that has them (with `type_cause`).
    static bool check_alarm(const unit& src, validator& v, tagged_enum<display_type_definition> type, unsigned num,
                            int cause = 0, int type_cause = 0);

    friend bool operator==(const output& a, const output& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<output>> field_views();

private:
    friend struct output_fields;

    tagged_enum<formula_type_definition> formula_kind_of(unsigned code, const family_profile& prof) const;
    // The slots, their formulas' kinds already taken: the algorithms and the formulas' bodies.
    void unpack_slots(const std::array<bool, MAX_FLM>& algo, const std::uint8_t* data, std::size_t size,
                      const family_device& dev);

    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(const s11n::storage& node) override;
    void do_validate(validator& v) const override;

    void validate_fml(unsigned slot, validator& v) const;
    void validate_alg(unsigned slot, validator& v) const;

    unsigned mod_num_ = 0;
    bool enabled_ = false;
    std::wstring posit_;
    bool arch_ = false;
    bool alarm_ = false;
    bool invers_ = false;
    tagged_enum<out_type_definition> type_;
    basic_delay<delay_traits> del_on_, del_off_;
    tagged_enum<display_type_definition> alarm_type_;
    unsigned alarm_num_ = 0;
    tagged_enum<signal_type_definition> signal_;
    tagged_enum<stop_type_definition> stop_;
    unsigned butt_ = 1;
    bool confirm_ = false;
    bool memblock_ = false;
    bool is_algo_[MAX_FLM] = {false, false};
    // The algorithm was read from a controller with what its text does not show: its document keeps
    // the blocks beside the text.
    bool held_algo_[MAX_FLM] = {false, false};
    out_formula formulas_[MAX_FLM];
    out_algo algos_[MAX_FLM];
};

class output_module : public unit {
public:
    static constexpr unsigned MAX_OUTPUTS = 20;

    output_module() = default;
    output_module(const output_module& other);
    output_module& operator=(const output_module& other);

    std::wstring name() const override;
    bool is_int() const { return num() < 4; }
    bool is_ext() const { return num() > 3; }
    tagged_enum<output_module_definition> int_type() const { return int_type_; }
    void set_int_type(tagged_enum<output_module_definition> t) { int_type_ = t; }
    tagged_enum<ext_output_module_definition> ext_type() const { return ext_type_; }
    void set_ext_type(tagged_enum<ext_output_module_definition> t) { ext_type_ = t; }

    unsigned size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // At most 20 outputs in use, numbered for this module.
    void resize(unsigned n);
    output& operator[](unsigned i) { return outputs_[i]; }
    const output& operator[](unsigned i) const { return outputs_[i]; }

    friend bool operator==(const output_module& a, const output_module& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(const s11n::storage& node) override;
    void do_validate(validator& v) const override;

    unsigned ee_addr(const family_device& dev) const;

    tagged_enum<output_module_definition> int_type_;
    tagged_enum<ext_output_module_definition> ext_type_;
    output outputs_[MAX_OUTPUTS];
    unsigned size_ = 0;
};

class output_modules : public unit {
public:
    static constexpr unsigned MAX_MODULES = 9;
    static constexpr unsigned MAX_OUTPUTS = 135;
    static constexpr unsigned INT_OUTPUT_COUNT = 35;
    static constexpr unsigned EXT_OUTPUT_COUNT = 100;
    static constexpr unsigned MAX_ANALOG_MODULES = 2;
    static constexpr unsigned MAX_ANALOG_OUTPUTS = 16;

    output_modules();
    output_modules(const output_modules&) = default;
    output_modules& operator=(const output_modules& other);

    std::wstring name() const override { return L"Выходные модули"; }
    // The output modules of the module's layout.
    unsigned size() const { return count_; }
    // The analog output modules of the module's layout.
    unsigned asize() const { return acount_; }
    output_module& operator[](unsigned i) { return modules_[i]; }
    const output_module& operator[](unsigned i) const { return modules_[i]; }
    analog_output_module& aouts(unsigned i) { return aouts_[i]; }
    const analog_output_module& aouts(unsigned i) const { return aouts_[i]; }
    unsigned aout_size() const { return asize(); }
    analog_output_module& aout(unsigned i) { return aouts_[i]; }
    const analog_output_module& aout(unsigned i) const { return aouts_[i]; }

    // The analog module kinds from the device's boards.
    void init(const family_device& dev);
    bool has_curr_out(const family_device& dev) const;
    bool has_pwm_out(const family_device& dev) const;

    friend bool operator==(const output_modules& a, const output_modules& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(const s11n::storage& node) override;
    void do_validate(validator& v) const override;

    std::span<output_module> used() { return {modules_, count_}; }
    std::span<output_module const> used() const { return {modules_, count_}; }
    std::span<analog_output_module> aused() { return {aouts_, acount_}; }
    std::span<analog_output_module const> aused() const { return {aouts_, acount_}; }

    output_module modules_[MAX_MODULES];
    analog_output_module aouts_[MAX_ANALOG_MODULES];
    unsigned count_ = MAX_MODULES;
    unsigned acount_ = MAX_ANALOG_MODULES;
};

} // namespace kit::family53
