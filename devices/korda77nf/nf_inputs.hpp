#pragma once
// The discrete inputs of a КОРДА-77.НФ valve controller: up to 36 on its boards, two bytes each.
// An input chooses one of the four switch-on and switch-off delays of the general settings; its
// record also carries the squeeze flag of the valve that has it as a terminal switch.

#include "common/unit.hpp"
#include "korda77nf/nf_modif.hpp"
#include "model/field_views.hpp"

#include <array>
#include <string>

namespace korda77nf {

class nf_outputs;

class nf_input : public unit {
public:
    static constexpr unsigned record_size = map.input_record;

    // "Вход 1" for input 0.
    static std::wstring name(unsigned n) { return L"Вход " + std::to_wstring(n + 1); }
    std::wstring name() const override { return name(num()); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_nz() const { return nz_; }
    void set_nz(bool on) { nz_ = on; }
    unsigned del_on() const { return del_on_; }
    void set_del_on(unsigned i) { del_on_ = i; }
    unsigned del_off() const { return del_off_; }
    void set_del_off(unsigned i) { del_off_ = i; }

    friend bool operator==(nf_input const& a, nf_input const& b);

    // The record's two bytes but the squeeze bit, which belongs to an output.
    void pack(unsigned char* r) const;
    void unpack(unsigned char const* r);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<nf_input>> field_views();

private:
    friend struct nf_input_fields;

    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_validate(validator& v) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    bool enabled_ = false, nz_ = false;
    unsigned del_on_ = 0, del_off_ = 0;
};

class nf_inputs : public unit {
public:
    static constexpr unsigned MAX_INPUTS = map.inputs;

    nf_inputs();
    nf_inputs(nf_inputs const& o);
    nf_inputs& operator=(nf_inputs const& o);

    std::wstring name() const override { return L"Входы"; }

    unsigned size() const { return count_; }
    // At most MAX_INPUTS.
    void resize(unsigned n);
    nf_input& operator[](unsigned i) { return inputs_[i]; }
    nf_input const& operator[](unsigned i) const { return inputs_[i]; }

    // The records of the inputs in use; from `v1_9` an input's squeeze bit is the flag of the
    // output that has it as a terminal switch.
    std::vector<unsigned char> pack(nf_modif::version const& v, nf_outputs const* outs) const;
    // Sets the squeeze flags of those outputs (when given) from `v1_9`.
    void unpack(unsigned char const* img, nf_modif::version const& v, nf_outputs* outs);

private:
    void do_validate(validator& v) const override;
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    std::array<nf_input, MAX_INPUTS> inputs_;
    unsigned count_ = 0;
};

} // namespace korda77nf
