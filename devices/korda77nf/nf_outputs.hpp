#pragma once
// The six valve outputs of a КОРДА-77.НФ valve controller, 10 bytes each: the terminal switches,
// the alarm input, the local and automatic control inputs and the valve's position on blocking.
// What a record carries follows the firmware and the work modes of the general settings.

#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "korda77nf/nf_modif.hpp"
#include "model/field_views.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace korda77nf {

class nf_general;

struct out_valve_pos_definition {
    enum value_type { opened = 0, closed = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct out_single_term_definition {
    enum value_type { both = 0, opened = 1, closed = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using valve_pos = tagged_enum<out_valve_pos_definition>;
using single_term = tagged_enum<out_single_term_definition>;

// An input reference: 0 none, n the n-th input ("Вход n").
using input_ref = std::uint32_t;

// The byte of a reference in a record: one that a byte cannot hold names no input there, never
// the input of its low eight bits.
inline unsigned char ref_byte(input_ref n)
{
    return n > 0xFF ? 0 : (unsigned char)n;
}

class nf_output : public unit {
public:
    static constexpr unsigned record_size = map.output_record;

    std::wstring name() const override { return L"Выход " + std::to_wstring(num() + 1); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_invers() const { return invers_; }
    void set_invers(bool on) { invers_ = on; }
    ::korda77nf::valve_pos valve_pos() const { return valve_pos_; }
    void set_valve_pos(::korda77nf::valve_pos v) { valve_pos_ = v; }
    ::korda77nf::single_term single_term() const { return single_term_; }
    void set_single_term(::korda77nf::single_term t) { single_term_ = t; }
    input_ref term_close() const { return term_close_; }
    void set_term_close(input_ref n) { term_close_ = n; }
    input_ref term_open() const { return term_open_; }
    void set_term_open(input_ref n) { term_open_ = n; }
    // Seconds to wait for the terminal switches; 0: they are not watched.
    std::uint32_t delay_alarm() const { return delay_alarm_; }
    void set_delay_alarm(std::uint32_t s) { delay_alarm_ = s; }
    input_ref error() const { return error_; }
    void set_error(input_ref n) { error_ = n; }
    input_ref local_close() const { return local_close_; }
    void set_local_close(input_ref n) { local_close_ = n; }
    input_ref local_open() const { return local_open_; }
    void set_local_open(input_ref n) { local_open_ = n; }
    input_ref local_stop() const { return local_stop_; }
    void set_local_stop(input_ref n) { local_stop_ = n; }
    bool is_auto_single_chan() const { return auto_single_chan_; }
    void set_auto_single_chan(bool on) { auto_single_chan_ = on; }
    input_ref auto_chan() const { return auto_chan_; }
    void set_auto_chan(input_ref n) { auto_chan_ = n; }
    bool is_auto_chan_inv() const { return auto_chan_inv_; }
    void set_auto_chan_inv(bool on) { auto_chan_inv_ = on; }
    input_ref auto_close() const { return auto_close_; }
    void set_auto_close(input_ref n) { auto_close_ = n; }
    input_ref auto_open() const { return auto_open_; }
    void set_auto_open(input_ref n) { auto_open_ = n; }
    bool is_auto_close_inv() const { return auto_close_inv_; }
    void set_auto_close_inv(bool on) { auto_close_inv_ = on; }
    bool is_auto_open_inv() const { return auto_open_inv_; }
    void set_auto_open_inv(bool on) { auto_open_inv_ = on; }
    bool is_squeez_open() const { return squeez_open_; }
    void set_squeez_open(bool on) { squeez_open_ = on; }
    bool is_squeez_close() const { return squeez_close_; }
    void set_squeez_close(bool on) { squeez_close_ = on; }

    // The record as the firmware and the general settings have it.
    std::array<unsigned char, record_size> pack(nf_modif::version const& v, nf_general const& g) const;
    // The squeeze flags stay: they travel with the inputs.
    void unpack(unsigned char const* rec, nf_modif::version const& v);

    // What the page edits and the record holds of each terminal switch mode and control choice.
    friend bool operator==(nf_output const& a, nf_output const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<nf_output>> field_views();

private:
    friend class nf_outputs;
    friend struct nf_output_fields;

    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_validate(validator& v) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void check_single_held(validator& v, nf_modif::version const& ver) const;

    bool enabled_ = false, invers_ = false;
    ::korda77nf::valve_pos valve_pos_{out_valve_pos_definition::opened};
    ::korda77nf::single_term single_term_{out_single_term_definition::both};
    input_ref term_close_ = 0, term_open_ = 0;
    std::uint32_t delay_alarm_ = 1;
    input_ref error_ = 0, local_close_ = 0, local_open_ = 0, local_stop_ = 0;
    bool auto_single_chan_ = false;
    input_ref auto_chan_ = 0;
    bool auto_chan_inv_ = false;
    input_ref auto_close_ = 0, auto_open_ = 0;
    bool auto_close_inv_ = false, auto_open_inv_ = false;
    bool squeez_open_ = false, squeez_close_ = false;
};

class nf_outputs : public unit {
public:
    static constexpr unsigned MAX_OUTPUTS = map.outputs;

    nf_outputs();
    nf_outputs(nf_outputs const& o);
    nf_outputs& operator=(nf_outputs const& o);

    std::wstring name() const override { return L"Выходы"; }

    unsigned size() const { return MAX_OUTPUTS; }
    nf_output& operator[](unsigned i) { return outputs_[i]; }
    nf_output const& operator[](unsigned i) const { return outputs_[i]; }

    // The squeeze flag that the record of input number k carries: that of the first enabled output
    // with both terminal switches that has k + 1 as its opening (tried first) or closing switch, or
    // of the first switched-off one when no enabled output has.
    bool const* squeeze_of(unsigned k) const;
    bool* squeeze_of(unsigned k);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_validate(validator& v) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    std::array<nf_output, MAX_OUTPUTS> outputs_;
};

} // namespace korda77nf
