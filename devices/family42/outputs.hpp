#pragma once
// The discrete outputs of a КОРДА-42 controller: nine on the internal board (W01-W08 and the
// sound output), ten on the external one (W09, W10 and eight signal lamps), each switched by
// one or two conditions, each an algorithm or an on/off formula.

#include "family42/modules.hpp"
#include "family42/out_logic.hpp"
#include "family42/profile.hpp"
#include "model/bytes.hpp"
#include "model/delay.hpp"
#include "model/field_views.hpp"
#include "common/unit.hpp"

#include <utility>
#include <vector>

namespace kit::family42 {

class device_model;

// Every kind an output of the КОРДА-42 and КОРДА-77 families takes; a layout offers some of them.
struct out_type_definition {
    enum value_type { signal = 0, block = 1, start = 2, discrete = 3, pwm = 4 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
    // The row of a kind.
    static default_tag_type const& words(value_type v);
    // Whether outputs of `layout` take kind `v`.
    static bool offered(value_type v, output_layout const& layout);
};

struct signal_type_definition {
    enum value_type { light = 0, sound = 1, control = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct stop_type_definition {
    enum value_type { impulse = 0, alarm = 1, block = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using out_type = tagged_enum<out_type_definition>;
using signal_type = tagged_enum<signal_type_definition>;
using stop_type = tagged_enum<stop_type_definition>;
using delay = basic_delay<delay_traits>;

class output : public unit {
public:
    static constexpr unsigned MAX_FLM = 2, LAMP_START = 2;
    // The longest record this codec packs; the profile's layout says how long a module's are.
    static constexpr unsigned RECORD_SIZE = 94;

    output() { set_type(out_type_definition::signal); }
    // A copy starts without a place, in the layout of the original.
    output(output const& o);
    // Takes over the other's settings and keeps its place.
    output& operator=(output const& o);

    std::wstring name() const override;
    static std::wstring name(unsigned mod_num, unsigned num);
    std::wstring full_name() const;
    bool is_lamp() const
    {
        return layout_ && mod_num_ == 1 && num() >= LAMP_START && num() < LAMP_START + layout_->lamps;
    }
    bool is_sound() const { return mod_num_ == 0 && num() == 8; }
    bool is_enabled() const;

    unsigned mod_num() const { return mod_num_; }
    // Its place: module and number, keeping the layout it has.
    void set_num(unsigned mod_num, unsigned num)
    {
        mod_num_ = mod_num;
        unit::set_num(num);
    }
    // Its place in a module laid out by `layout`, its controller type's.
    void set_num(unsigned mod_num, unsigned num, output_layout const& layout)
    {
        set_num(mod_num, num);
        layout_ = &layout;
        set_type(type_);
    }
    // Blocks of one algorithm: the layout's for one condition, half of them for two.
    unsigned blocks() const { return (layout_ ? layout_->blocks : out_algo::MAX_BLOCKS) / conditions(); }

    std::wstring const& posit() const { return posit_; }
    void set_posit(std::wstring const& text) { posit_ = korstr(text); }
    out_type type() const { return type_; }
    // The kind, and the algorithms' sizes it needs (half the layout's blocks for "discrete"); a
    // kind the layout does not offer is "signal".
    void set_type(out_type t);
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    bool is_invers() const { return invers_; }
    void set_invers(bool on) { invers_ = on; }
    bool is_memblock() const { return memblock_; }
    void set_memblock(bool on) { memblock_ = on; }
    delay const& del_on() const { return del_on_; }
    void set_del_on(delay const& d) { del_on_ = d; }
    delay const& del_off() const { return del_off_; }
    void set_del_off(delay const& d) { del_off_ = d; }
    signal_type signal() const { return signal_; }
    void set_signal(signal_type s) { signal_ = s; }
    stop_type stop() const { return stop_; }
    void set_stop(stop_type s) { stop_ = s; }
    bool is_front_confirm() const { return front_confirm_; }
    void set_front_confirm(bool on) { front_confirm_ = on; }
    unsigned butt() const { return butt_; }
    void set_butt(unsigned b) { butt_ = b; }
    bool is_algo(unsigned k) const { return is_algo_[k]; }
    void set_algo(bool on, unsigned k) { is_algo_[k] = on; }
    out_formula const& fml(unsigned k) const { return fml_[k]; }
    void set_fml(out_formula const& f, unsigned k);
    out_algo const& alg(unsigned k) const { return alg_[k]; }
    void set_alg(out_algo const& a, unsigned k);
    // Conditions in use: two for "discrete", one otherwise.
    unsigned conditions() const { return type_ == out_type_definition::discrete ? 2 : 1; }

    void pack(byte_t* r, device_model const& dev) const;
    void unpack(byte_t const* r, device_model const& dev);

    friend bool operator==(output const& a, output const& b);

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    void load_formulas(s11n::storage const& node);

    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<output>> field_views();

private:
    unsigned mod_num_ = ~0u;
    output_layout const* layout_ = nullptr;
    std::wstring posit_;
    bool arch_ = false;
    bool invers_ = false;
    bool memblock_ = false;
    out_type type_;
    delay del_on_;
    delay del_off_;
    signal_type signal_;
    stop_type stop_;
    bool front_confirm_ = true;
    unsigned butt_ = 1;
    bool is_algo_[MAX_FLM] = {false, false};
    out_formula fml_[MAX_FLM];
    out_algo alg_[MAX_FLM];
};

class output_module : public unit {
public:
    static constexpr unsigned MAX_OUTS = 10, SOUND_NUM = 8;

    output_module(unsigned number, profile const& prof);
    output_module(output_module const& o);
    output_module& operator=(output_module const& o);

    std::wstring name() const override { return L"Выходной модуль"; }
    unsigned size() const { return len_; }
    bool empty() const { return len_ == 0; }
    output const& operator[](unsigned i) const { return outs_[i]; }
    output& operator[](unsigned i) { return outs_[i]; }
    out_module type() const { return type_; }
    void set_type(out_module t) { type_ = t; }
    // The caption of the internal board's type in its controller type's table.
    std::wstring type_title() const;
    void resize(unsigned n);
    unsigned addr() const { return prof_->outputs[num()].addr; }
    family42::profile const& prof() const { return *prof_; }

    friend bool operator==(output_module const& a, output_module const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void renumber();

    profile const* prof_;
    out_module type_{0u};
    output outs_[MAX_OUTS];
    unsigned len_ = 0;
};

class output_modules : public unit {
public:
    static constexpr unsigned MAX_MODULES = 2, MAX_INT_OUTPUTS = 9, MAX_EXT_OUTPUTS = 10, MAX_OUTPUTS = 19;

    explicit output_modules(profile const& prof);

    std::wstring name() const override { return L"Выходные модули"; }
    unsigned size() const { return MAX_MODULES; }
    output_module const& operator[](unsigned i) const { return modules_[i]; }
    output_module& operator[](unsigned i) { return modules_[i]; }

    static bool has_pwm_out(device_model const& dev);
    static bool has_curr_out(device_model const& dev);

    friend bool operator==(output_modules const& a, output_modules const& b)
    {
        return a.modules_[0] == b.modules_[0] && a.modules_[1] == b.modules_[1];
    }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    output_module modules_[MAX_MODULES];
};

} // namespace kit::family42
