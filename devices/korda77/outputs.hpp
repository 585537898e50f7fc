#pragma once
// The outputs of a КОРДА-77: the front-panel lamps, the sound output and 45 module outputs, each
// switched by one or two triggers, each an algorithm or a formula.

#include "model/field_views.hpp"
#include "common/unit.hpp"
#include "family42/outputs.hpp"
#include "model/delay.hpp"
#include "modif.hpp"
#include "out_logic.hpp"
#include "profile.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korda77 {

class korda77;

struct out_type_definition {
    enum value_type : unsigned { signal = 0, block = 1, start = 2, discrete = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// The signal kinds are the КОРДА-42 ones.
using family42::signal_type_definition;

struct stop_type_definition {
    enum value_type : unsigned { impulse = 0, alarm = 1, block = 2, permanent = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using out_type = tagged_enum<out_type_definition>;
using signal_type = family42::signal_type;
using stop_type = tagged_enum<stop_type_definition>;
using out_delay = basic_delay<delay_traits>;

class output : public unit {
public:
    static constexpr unsigned MAX_FLM = map.counts.triggers, RECORD_SIZE = map.records.output,
                              TEXT_SIZE = map.records.output_text;
    static constexpr unsigned RECORDS_ADDR = map.memory.output_records, TEXTS_ADDR = map.memory.output_texts;
    // Cause of the record on the external panel number.
    static constexpr int BUTT_CAUSE = 6;

    output();
    // A copy has no place in a list: the unit's copy leaves the number unset.
    output(output const& o) = default;
    // Takes the other's settings; the place and the case type stay.
    output& operator=(output const& o);

    std::wstring name() const override { return name(channel_offset()); }
    // By the offset in the wide-case numbering: "ЛАМПА А01", "Выход ЗВ", "Выход W01".
    static std::wstring name(unsigned offset);
    static std::wstring lamp_name(unsigned n);
    // The name and, when there is one, " - " and the position.
    std::wstring full_name() const;
    // The place in the wide-case numbering: a narrow case has no lamps 8-23.
    unsigned channel_offset() const;

    bool is_lamp() const;
    bool is_sound() const;
    // A module output: one after the sound output.
    bool is_pure() const;
    // Trigger 0 or trigger 1 holds something, whatever the type.
    bool is_enabled() const;

    std::wstring const& posit() const { return posit_; }
    void set_posit(std::wstring const& text) { posit_ = korstr(text); }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    bool is_invers() const { return invers_; }
    void set_invers(bool on) { invers_ = on; }
    bool is_memblock() const { return memblock_; }
    void set_memblock(bool on) { memblock_ = on; }
    case_type dev_case_type() const { return case_; }
    void set_dev_case_type(case_type c) { case_ = c; }
    out_type type() const { return type_; }
    // The type, and the block count it gives both algorithms: 18 for "discrete", 36 otherwise.
    void set_type(out_type t);
    out_delay const& del_on() const { return del_on_; }
    void set_del_on(out_delay const& d) { del_on_ = d; }
    out_delay const& del_off() const { return del_off_; }
    void set_del_off(out_delay const& d) { del_off_ = d; }
    signal_type signal() const { return signal_; }
    void set_signal(signal_type s) { signal_ = s; }
    stop_type stop() const { return stop_; }
    void set_stop(stop_type s) { stop_ = s; }
    bool is_front_confirm() const { return front_confirm_; }
    void set_front_confirm(bool on) { front_confirm_ = on; }
    unsigned butt() const { return butt_; }
    void set_butt(unsigned b) { butt_ = b; }
    bool is_algo(unsigned i) const { return is_algo_[i]; }
    void set_algo(bool on, unsigned i) { is_algo_[i] = on; }
    out_formula const& fml(unsigned i) const { return fml_[i]; }
    void set_fml(out_formula const& f, unsigned i) { fml_[i] = f; }
    out_algo const& alg(unsigned i) const { return alg_[i]; }
    void set_alg(out_algo const& a, unsigned i) { alg_[i] = a; }
    // Triggers in use: two for "discrete", one otherwise.
    unsigned triggers() const { return type_ == out_type_definition::discrete ? 2 : 1; }

    // A formula of input ids 12-23 in either trigger; clearing takes them out of both groups.
    bool uses_inputs_12_23() const;
    void clear_inputs_12_23();

    // What a write cannot hold as it stands, with the cause that names its field: the formula
    // type's two bits hold type e only in an output that is not a signal one and type d only in a
    // signal one, the button 1..8, in use or not; a measuring input of a bus board has places for
    // its set points alone.
    struct fault {
        std::wstring text;
        int cause;
    };
    std::vector<fault> unwritable(korda77 const& dev) const;

    // Where the records lie: the 113-byte record, and the position text of a module output.
    unsigned record_addr() const;
    unsigned text_addr() const;

    // The 113-byte record; the caller hands in zero bytes.
    void pack(std::uint8_t* buf, std::size_t length, korda77 const& dev) const;
    void unpack(std::uint8_t const* buf, std::size_t length, korda77 const& dev);

    friend bool operator==(output const& a, output const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<output>> field_views();

private:
    friend struct output_fields;

    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void validate_fml(unsigned i, validator& v) const;
    void validate_alg(unsigned i, validator& v) const;
    void swap(output& o);

    std::wstring posit_;
    bool arch_ = false;
    bool invers_ = false;
    bool memblock_ = false;
    case_type case_;
    out_type type_;
    out_delay del_on_;
    out_delay del_off_;
    signal_type signal_;
    stop_type stop_;
    bool front_confirm_ = true;
    unsigned butt_ = 1;
    bool is_algo_[MAX_FLM] = {false, false};
    std::array<out_formula, MAX_FLM> fml_;
    out_algo alg_[MAX_FLM];
};

class outputs : public unit {
public:
    static constexpr unsigned MAX_LAMPS = map.counts.lamps, SOUND_NUM = map.counts.sound,
                              MAX_OUTPUTS = map.counts.module_outputs, MAX_TOTAL = map.counts.outputs;

    outputs();
    // The source's outputs and case, numbered, with the lamp and sound triggers of the case.
    outputs(outputs const& o);
    // The source's settings; the places and the case type of the outputs and the list stay.
    outputs& operator=(outputs const& o);

    std::wstring name() const override { return L"Выходы"; }

    // The case and mount of the modification; a new case type gives default outputs.
    void init(modif const& m);

    output const& operator[](unsigned i) const { return outs_[i]; }
    output& operator[](unsigned i) { return outs_[i]; }
    // Outputs in use: the lamps, the sound output and 45 module outputs.
    unsigned size() const { return lamps_count() + 1 + MAX_OUTPUTS; }
    static unsigned lamps_count(case_type c);
    unsigned lamps_count() const { return lamps_count(case_); }
    static unsigned pure_outs_start(case_type c) { return lamps_count(c) + 1; }
    unsigned pure_outs_start() const { return pure_outs_start(case_); }
    case_type dev_case_type() const { return case_; }
    mount_type dev_mount() const { return mount_; }

    bool uses_inputs_12_23() const;
    void clear_inputs_12_23();

    // The outputs in use equal, and the case.
    friend bool operator==(outputs const& a, outputs const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    // The fixed triggers of the lamps and of the sound output.
    void reset();
    void renumber();

    std::array<output, MAX_TOTAL> outs_;
    case_type case_;
    mount_type mount_;
};

} // namespace korda77
