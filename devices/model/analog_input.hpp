#pragma once
// Measuring inputs of the internal and external boards, and the internal board's analog output.

#include "model/calibration.hpp"
#include "model/discrete_input.hpp"
#include "model/scaled_input.hpp"
#include "model/variant_enums.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace kit {

struct tp_calibr_definition {
    enum value_type { L, E, K, R, S, B, J, T, N, A1, A2, A3 };
    static std::pair<tagged_enum_entry<value_type, calibr_tag_type> const*,
                     tagged_enum_entry<value_type, calibr_tag_type> const*>
    all();
};

struct tr_calibr_definition {
    enum value_type { Ptd10, Pt10, Ptd50, Pt50, Ptd100, Pt100, Cu10, Cu50, Cu100, H100 };
    static std::pair<tagged_enum_entry<value_type, calibr_tag_type> const*,
                     tagged_enum_entry<value_type, calibr_tag_type> const*>
    all();
};

struct volt_calibr_definition {
    // v0_10 only where the module's voltage inputs measure it.
    enum value_type { mv0_100, v0_1, v0_10 };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

struct pn_calibr_definition {
    enum value_type { p20_100 };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

using analog_type = tagged_enum<analog_input_definition>;

// The label of the analog output's source channel in its records, whose cause is shared with Kn.
inline constexpr wchar_t aout_chan_label[] = L"Аналоговый канал";

class analog_input : public scaled_input {
public:
    class not_universal_error : public exception {
    public:
        not_universal_error(analog_input const& in, analog_type type);
    };
    class wrong_type_error : public exception {
    public:
        wrong_type_error(analog_input const& in, analog_type type);
    };

    analog_input();
    analog_input(analog_type type, bool uni);
    analog_input(analog_input const& o);
    analog_input& operator=(analog_input const& o);

    bool is_uni() const { return uni_; }
    analog_type type() const { return type_; }
    void set_type(analog_type t);
    void check_type(analog_type t) const;

    tagged_enum<tp_calibr_definition> tp_calibr() const;
    void set_tp_calibr(tagged_enum<tp_calibr_definition> c);
    tagged_enum<tr_calibr_definition> tr3_calibr() const;
    void set_tr3_calibr(tagged_enum<tr_calibr_definition> c);
    tagged_enum<tr_calibr_definition> tr4_calibr() const;
    void set_tr4_calibr(tagged_enum<tr_calibr_definition> c);
    tagged_enum<curr_calibr_definition> curr_calibr() const;
    void set_curr_calibr(tagged_enum<curr_calibr_definition> c);
    tagged_enum<volt_calibr_definition> volt_calibr() const;
    void set_volt_calibr(tagged_enum<volt_calibr_definition> c);
    // The calibration the input keeps for type t, whatever its type now: a type chosen back takes
    // it again. 0 for a type without one.
    unsigned calibr_for(analog_type t) const;

    tagged_enum<precision_definition> precision() const { return precision_; }
    void set_precision(tagged_enum<precision_definition> p) { precision_ = p; }
    std::pair<real, real> coeff_point(unsigned i) const { return coeff_[i]; }
    void set_coeff_point(unsigned i, std::pair<real, real> p) { coeff_[i] = p; }
    unsigned filter() const { return filter_; }
    void set_filter(unsigned f) { filter_ = f; }
    bool is_square() const { return square_; }
    void set_square(bool on) { square_ = on; }
    int m() const { return m_; }
    void set_m(int v) { m_ = v; }
    int n() const { return n_; }
    void set_n(int v) { n_ = v; }
    scale const& oversize() const { return oversize_; }
    void set_oversize(scale const& s) { oversize_ = s; }
    unsigned sc_lim_out() const { return sc_lim_out_; }
    void set_sc_lim_out(unsigned v) { sc_lim_out_ = v; }
    bool is_break() const { return break_; }
    void set_break(bool on) { break_ = on; }
    unsigned analog_out_chan() const { return analog_out_chan_; }
    void set_analog_out_chan(unsigned c) { analog_out_chan_ = c; }
    // The longest separate record of an analog output: channel, coefficients, then the valve
    // sensitivity and the leak flag where the controller keeps them.
    static constexpr unsigned AOUT_RECORD_SIZE = 12;
    // The valve sensitivity, kPa, and the output-line leak check of an analog output.
    float analog_out_sens() const { return analog_out_sens_; }
    void set_analog_out_sens(float v) { analog_out_sens_ = v; }
    bool analog_out_leak() const { return analog_out_leak_; }
    void set_analog_out_leak(bool on) { analog_out_leak_ = on; }

    discrete_input const* dsc() const { return dsc_.get(); }
    discrete_input* dsc() { return dsc_.get(); }
    void set_dsc(std::unique_ptr<discrete_input> d);

    bool is_aout() const override { return type_.value() == analog_input_definition::aout; }

protected:
    bool do_eq(input const& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<analog_input>(*this); }
    void do_pack(byte_t* buf, unsigned len) const override;
    void do_unpack(byte_t const* buf, unsigned len) override;
    // A calibration code a pneumatic input's record holds, which the input keeps none of.
    std::vector<std::wstring> do_unheld(byte_t const* buf, unsigned len) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    void init();
    void copy_from(analog_input const& o);
    void off_alarm_by_button();
    unsigned calibr_value() const;
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<analog_input>> field_views();

private:
    bool uni_ = true;
    // Whether the input's place was made universal: a document may say otherwise, which no record keeps.
    bool made_uni_ = true;
    analog_type type_;
    int m_ = 0;
    int n_ = 0;
    std::pair<real, real> coeff_[2];
    bool square_ = false;
    std::unique_ptr<discrete_input> dsc_;
    scale oversize_{0.f, 0.f};
    tagged_enum<precision_definition> precision_;
    unsigned sc_lim_out_ = 0;
    bool break_ = false;
    unsigned filter_ = 0;
    tagged_enum<tp_calibr_definition> tp_;
    tagged_enum<tr_calibr_definition> tr3_;
    tagged_enum<tr_calibr_definition> tr4_;
    tagged_enum<curr_calibr_definition> curr_;
    tagged_enum<volt_calibr_definition> volt_;
    unsigned analog_out_chan_ = 0;
    float analog_out_sens_ = 0.3f;
    bool analog_out_leak_ = true;
};

} // namespace kit
