#pragma once
// КОРДА-42 channels with a measuring scale and four set points, and the analog inputs of the
// boards: sensors of several kinds and the boards' analog output channels.

#include "family42/calibrations.hpp"
#include "family42/input.hpp"
#include "model/limits42.hpp"
#include "model/scale.hpp"

#include <memory>
#include <string>
#include <vector>
#include <utility>

namespace kit::family42 {

class scaled_input : public input {
public:
    ::kit::scale const& sc() const { return sc_; }
    void set_sc(::kit::scale const& s) { sc_ = s; }
    ::kit::limit const& lim(unsigned kind) const { return lims_[kind]; }
    void set_lim(unsigned kind, ::kit::limit const& l) { lims_[kind] = l; }
    bool is_lim_change() const { return lim_change_; }
    void set_lim_change(bool on) { lim_change_ = on; }

    unsigned record_size() const override { return ANALOG_SIZE; }

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    bool do_eq(input const& o) const override;
    void do_pack(byte_t* r) const override;
    void do_unpack(byte_t const* r) override;
    // The head, the set points and, when `with_scale`, the scale of the record.
    void unpack_part(byte_t const* r, bool with_scale);
    // The change-in-operation flag as the record carries it: only with a set point on.
    bool lim_change_sent() const;
    // The scale and the set points are numbers: the record keeps them for an input out of use too.
    bool check_reals(validator& v) const;
    // The entries of the input's head and of the scale and set points.
    static std::vector<kit::fields::entry_view<scaled_input>> scaled_views();

private:
    static auto const& field_list();

    ::kit::scale sc_;
    ::kit::limit lims_[limit_definition::COUNT];
    bool lim_change_ = false;
};

struct analog_tag {
    wchar_t const* tag;
    wchar_t const* title;
    wchar_t const* shrt;
};

struct analog_input_definition {
    enum value_type { tp = 0, tr3 = 1, tr4 = 2, cur = 3, pn = 4, aout = 5, aout_inp = 6 };
    using entry = tagged_enum_entry<value_type, analog_tag>;
    static std::pair<entry const*, entry const*> all();
};

using analog_type = tagged_enum<analog_input_definition>;

class analog_input : public scaled_input {
public:
    // The cause of the record about an ADC period the record cannot hold.
    static constexpr int ADC_CAUSE = 4099;
    class not_universal_error : public exception {
    public:
        not_universal_error(analog_input const& in, analog_type to);
    };
    class wrong_type_error : public exception {
    public:
        wrong_type_error(analog_input const& in, analog_type needed);
    };

    // A universal input (its type may change), a thermocouple at first.
    analog_input();
    // A board input of a fixed type.
    explicit analog_input(analog_type type);
    analog_input(analog_input const& o);
    // Takes over the settings of `o` (a pasted input) but keeps its own place and kind.
    analog_input& operator=(analog_input const& o);

    analog_type type() const { return type_; }
    void set_type(analog_type t);
    bool is_uni() const { return uni_; }
    int m() const { return m_; }
    void set_m(int v) { m_ = v; }
    int n() const { return n_; }
    void set_n(int v) { n_ = v; }
    unsigned adc() const { return adc_; }
    void set_adc(unsigned v) { adc_ = v; }
    bool is_break() const { return break_; }
    void set_break(bool on) { break_ = on; }
    bool is_square() const { return square_; }
    void set_square(bool on) { square_ = on; }
    bool is_analog_out() const { return analog_out_; }
    void set_analog_out(bool on)
    {
        analog_out_ = on;
        drop_unheld();
    }
    discrete_input const* dsc() const { return dsc_.get(); }
    discrete_input* dsc() { return dsc_.get(); }
    void set_dsc(std::unique_ptr<discrete_input> d);

    tp_calibration tp_calibr() const;
    void set_tp_calibr(tp_calibration c);
    tr_calibration tr3_calibr() const;
    void set_tr3_calibr(tr_calibration c);
    tr_calibration tr4_calibr() const;
    void set_tr4_calibr(tr_calibration c);
    curr_calibration curr_calibr() const;
    void set_curr_calibr(curr_calibration c);
    // The calibration the input keeps for kind t, whatever its kind now: a kind chosen back takes it
    // again. 0 for a kind without one.
    unsigned calibr_for(analog_type t) const;
    // Keeps the calibrations `o` holds for each kind, the one of its own kind to be set after.
    void keep_calibrations(analog_input const& o);
    // Throws wrong_type_error unless the type is `t` or an analog output type.
    void check_type(analog_type t) const;

    // An analog output channel: `aout`, or `aout_inp` switched to output.
    bool is_out_channel() const;
    // Whether the record r names the kind of input this one packs: an input of a board of one
    // kind reads a record of another kind as its board's.
    bool packs_kind_of(byte_t const* r) const;
    // What the read of record `r` (ANALOG_SIZE bytes) took otherwise than it holds, one note each.
    std::vector<std::wstring> unheld(byte_t const* r) const;
    // A contact input emulated on this channel.
    bool emulates_dsc() const;

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    bool do_eq(input const& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<analog_input>(*this); }
    void do_pack(byte_t* r) const override;
    void do_unpack(byte_t const* r) override;

private:
    void init();
    // An input that emulates a contact input holds no calibration: its record has none, so the
    // range is the first one, as a read gives it.
    void drop_unheld();
    // The emulated contact input as this channel packs it: with this channel's head.
    discrete_input head_dsc() const;
    // Whether the kind has a square scale that the document keeps.
    bool keeps_square() const;
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<analog_input>> field_views();

private:
    bool uni_;
    // Whether the input's place was made universal: a document may say otherwise, which no record keeps.
    bool made_uni_;
    analog_type type_;
    int m_ = 0;
    int n_ = 0;
    std::unique_ptr<discrete_input> dsc_;
    unsigned adc_ = 0;
    bool break_ = false;
    tp_calibration tp_;
    tr_calibration tr3_;
    tr_calibration tr4_;
    curr_calibration curr_;
    bool square_ = false;
    bool analog_out_ = false;
};

} // namespace kit::family42
