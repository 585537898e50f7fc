#pragma once
// Measuring inputs: thermocouples, resistance thermometers, current, pneumatic and voltage sensors.
// A current input may stand in for a contact input through its discrete part.

#include "model/field_views.hpp"
#include "family53/discrete_input.hpp"
#include "family53/modif.hpp"
#include "family53/scaled_input.hpp"
#include "model/calibration.hpp"

#include <memory>

namespace kit::family53 {

using calibration::tp_calibr_definition;
using calibration::tr_calibr_definition;
using calibration::volt_calibr_definition;
using ::kit::curr_calibr_definition;

struct analog_input_definition {
    enum value_type { tp = 0, tr3 = 1, tr4 = 2, cur = 3, pn = 4, vlt = 7 };
    static std::pair<tagged_enum_entry<value_type, board_tag_type> const*,
                     tagged_enum_entry<value_type, board_tag_type> const*>
    all();
};

using analog_input_kind = tagged_enum<analog_input_definition>;

class analog_input : public scaled_input {
public:
    class not_universal_error : public exception {
    public:
        not_universal_error(analog_input const& in, analog_input_kind type);
    };
    class wrong_type_error : public exception {
    public:
        wrong_type_error(analog_input const& in, analog_input_kind type);
    };

    // The ADC period's field on the page.
    static constexpr int ADC_CAUSE = 14;

    explicit analog_input(analog_input_kind type = analog_input_definition::tp, bool uni = true);
    analog_input(analog_input const& o);
    analog_input& operator=(analog_input const& o);
    ~analog_input() override;

    bool is_uni() const { return uni_; }
    analog_input_kind type() const { return type_; }
    // Only a universal input changes its type.
    void set_type(analog_input_kind t);
    int m() const { return m_; }
    void set_m(int v) { m_ = v; }
    int n() const { return n_; }
    void set_n(int v) { n_ = v; }
    bool is_square() const { return square_; }
    void set_square(bool on) { square_ = on; }
    discrete_input const* dsc() const { return dsc_.get(); }
    discrete_input* dsc() { return dsc_.get(); }
    void set_dsc(std::unique_ptr<discrete_input> d);
    ::kit::scale const& oversize() const { return oversize_; }
    void set_oversize(::kit::scale const& s) { oversize_ = s; }
    unsigned adc() const { return adc_; }
    void set_adc(unsigned v) { adc_ = v; }
    unsigned filter() const { return filter_; }
    void set_filter(unsigned v) { filter_ = v; }
    bool hyster() const { return hyster_; }
    void set_hyster(bool on) { hyster_ = on; }
    real hyster_value() const { return hyster_value_; }
    // The input as its record gives it back: the hysteresis in tenths.
    analog_input held() const;
    void set_hyster_value(real v) { hyster_value_ = v; }
    bool is_break() const { return break_; }
    void set_break(bool on) { break_ = on; }

    // Each calibration belongs to one type; another type throws wrong_type_error.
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
    unsigned calibr_for(analog_input_kind t) const;
    void check_type(analog_input_kind t) const;

    // A current input standing in for a contact input.
    bool is_discrete() const { return type_ == analog_input_definition::cur && dsc_; }
    // The discrete part with this input's common settings, as the record carries it.
    discrete_input packed_dsc() const;

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    bool do_eq(input const& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<analog_input>(*this); }
    void do_pack(byte_t* record, unsigned size) const override;
    void do_unpack(byte_t const* record, unsigned size) override;
    // A calibration code the input's type lacks, and the scale under a contact's record.
    std::vector<std::wstring> do_unheld(byte_t const* record, unsigned size) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<analog_input>> field_views();

private:
    // The settings a new input of its type starts with.
    void init();
    // The calibration code of the input's type, 0 for a type without one.
    unsigned calibr_code() const;
    void set_calibr_code(unsigned code);
    // The high end of the scale from the part of it a contact's record leaves.
    void keep_high_under_contact(byte_t const* record);

    bool uni_;
    // Whether the module made its place universal: a file may say otherwise.
    bool made_uni_;
    analog_input_kind type_;
    int m_ = 0;
    int n_ = 0;
    bool square_ = false;
    std::unique_ptr<discrete_input> dsc_;
    ::kit::scale oversize_{0.f, 0.f};
    unsigned adc_ = 0;
    unsigned filter_ = 0;
    bool hyster_ = false;
    real hyster_value_ = 0.f;
    bool break_ = false;
    tagged_enum<tp_calibr_definition> tp_calibr_;
    tagged_enum<tr_calibr_definition> tr3_calibr_;
    tagged_enum<tr_calibr_definition> tr4_calibr_;
    tagged_enum<curr_calibr_definition> curr_calibr_;
    tagged_enum<volt_calibr_definition> volt_calibr_;
};

} // namespace kit::family53
