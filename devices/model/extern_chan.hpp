/*
 * Holds the settings of external channels as plain members and moves them between a controller
 * record, a document and the editor. One channel converts itself to and from bytes with pack and
 * unpack, but its own protocol overrides are empty, so the exchange with the controller is left to
 * the list that owns the channels. That list is a fixed array whose used length is given by
 * size(). Setters store what they are given without range checks, which leaves judging the values
 * to the validate pass.
 */
#pragma once
// The eight external channels: values polled from external devices.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/discrete_input.hpp"
#include "model/modbus_chan.hpp"
#include "model/scale.hpp"
#include "common/unit.hpp"

#include <memory>

namespace kit {

// The functions return pairs of pointers into entry tables, so the tables must outlive the call;
// static storage does that.
struct extern_chan_type_definition {
    enum value_type { analog, discrete };
    using range = std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                            tagged_enum_entry<value_type, default_tag_type> const*>;
    static range all();
    // Discrete first, for the editor.
    static range mod();
};

class extern_chan : public unit {
public:
    // Sizes lim_, so the value of a limit_kind passed to lim() or set_lim() must be below 8.
    static constexpr unsigned LIMIT_COUNT = 8;
    // Lies just outside the 0..255 that devnum_ can hold, so it cannot be confused with a stored
    // number.
    static constexpr unsigned DEVNUM_IP = 256;
    static constexpr unsigned RECORD_SIZE = 96;

    // A default-built channel already owns a modbus_chan, so modbus() is not null until
    // set_modbus() is handed an empty pointer.
    extern_chan() : modbus_(std::make_unique<modbus_chan>(false)) {}
    // Declared by hand because the unique_ptr member rules out an implicit copy. A new data member
    // has to be named there too, or copies lose it. With this declared there is no implicit move
    // either, so moving from a channel copies it.
    extern_chan(extern_chan const& o);
    // The by-value parameter is copied before the body runs: if copying throws, the target is
    // still unchanged, and assigning a channel to itself needs no special case.
    extern_chan& operator=(extern_chan o);
    void swap(extern_chan& o);

    std::wstring name() const override { return name(num()); }
    static std::wstring name(unsigned n);
    std::wstring full_name() const;

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& pos() const { return pos_; }
    // The text goes through korstr, as the text codec does with `kor` set, so pos() may return
    // something other than what was passed in. The other text setters do the same.
    void set_pos(std::wstring const& s) { pos_ = korstr(s); }
    std::wstring const& meas() const { return meas_; }
    void set_meas(std::wstring const& s) { meas_ = korstr(s); }
    tagged_enum<extern_chan_type_definition> type() const { return type_; }
    void set_type(tagged_enum<extern_chan_type_definition> t) { type_ = t; }
    // Tests for "not analog" rather than for discrete, so a type added to the enumeration would
    // count as discrete here.
    bool is_dsc() const { return type_.value() != extern_chan_type_definition::analog; }
    std::uint8_t devnum() const { return devnum_; }
    // A wider argument is narrowed at the call, before anything could check it: 257 arrives as 1.
    void set_devnum(std::uint8_t n) { devnum_ = n; }
    std::uint8_t kor_chan_num() const { return kor_chan_num_; }
    void set_kor_chan_num(std::uint8_t n) { kor_chan_num_ = n; }
    bool is_inv() const { return inv_; }
    void set_inv(bool on) { inv_ = on; }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    bool is_alarm() const { return alarm_; }
    void set_alarm(bool on) { alarm_ = on; }
    bool is_square() const { return square_; }
    void set_square(bool on) { square_ = on; }
    bool hyster() const { return hyster_; }
    void set_hyster(bool on) { hyster_ = on; }
    float hyster_value() const { return hyster_value_; }
    void set_hyster_value(float v) { hyster_value_ = v; }
    tagged_enum<precision_definition> precision() const { return precision_; }
    void set_prec(tagged_enum<precision_definition> p) { precision_ = p; }
    int m() const { return m_; }
    void set_m(int v) { m_ = v; }
    int n() const { return n_; }
    void set_n(int v) { n_ = v; }
    float del_on() const { return del_on_; }
    void set_del_on(float v) { del_on_ = v; }
    float del_off() const { return del_off_; }
    void set_del_off(float v) { del_off_ = v; }
    bool is_self() const { return self_; }
    void set_self(bool on) { self_ = on; }
    bool is_self_lim() const { return self_lim_; }
    void set_self_lim(bool on) { self_lim_ = on; }
    bool is_out() const { return out_; }
    void set_out(bool on) { out_ = on; }
    limit_kind lim_type() const { return lim_type_; }
    void set_lim_type(limit_kind k) { lim_type_ = k; }
    std::wstring const& lim_str() const { return lim_str_; }
    void set_lim_str(std::wstring const& s) { lim_str_ = korstr(s); }
    std::wstring const& on_text() const { return on_text_; }
    void set_on_text(std::wstring const& s) { on_text_ = korstr(s); }
    std::wstring const& off_text() const { return off_text_; }
    void set_off_text(std::wstring const& s) { off_text_ = korstr(s); }
    float zero_value() const { return zero_value_; }
    void set_zero_value(float v) { zero_value_ = v; }
    unsigned speed_down() const { return speed_down_; }
    void set_speed_down(unsigned v) { speed_down_ = v; }
    unsigned speed_up() const { return speed_up_; }
    void set_speed_up(unsigned v) { speed_up_ = v; }
    tagged_enum<ack_type_definition> butt() const { return butt_; }
    void set_butt(tagged_enum<ack_type_definition> b) { butt_ = b; }
    scale const& sc() const { return sc_; }
    void set_sc(scale const& s) { sc_ = s; }
    // The index is not checked. The returned reference points into this channel, so a later
    // set_lim() for the same kind changes what it shows.
    limit const& lim(limit_kind k) const { return lim_[k.value()]; }
    void set_lim(limit_kind k, limit const& l) { lim_[k.value()] = l; }
    tagged_enum<stat_definition> stat() const { return stat_; }
    void set_stat(tagged_enum<stat_definition> s) { stat_ = s; }
    tagged_enum<scale_out_definition> scale_out() const { return scale_out_; }
    void set_scale_out(tagged_enum<scale_out_definition> s) { scale_out_ = s; }
    // A borrowed pointer: the channel keeps ownership, and the result may be null after
    // set_modbus() was given null.
    modbus_chan const* modbus() const { return modbus_.get(); }
    // Takes ownership and destroys the previous object, so pointers obtained earlier from modbus()
    // must not be used afterwards.
    void set_modbus(std::unique_ptr<modbus_chan> m) { modbus_ = std::move(m); }

    void pack(void* buf, unsigned size) const;
    void unpack(void const* buf, unsigned size);

    friend bool operator==(extern_chan const& a, extern_chan const& b);

private:
    // The return type is deduced, so the list can be used only below its definition in the same
    // source file; field_views() is the way in for other code.
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<extern_chan>> field_views();

private:
    // Reading, writing or verifying a single channel transfers nothing; these go through
    // extern_chans, which has overrides of its own.
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    std::uint8_t devnum_ = 0;
    tagged_enum<extern_chan_type_definition> type_;
    std::wstring pos_;
    std::uint8_t kor_chan_num_ = 0;
    std::wstring meas_;
    bool inv_ = false;
    bool arch_ = false;
    bool alarm_ = false;
    std::unique_ptr<modbus_chan> modbus_;
    scale sc_;
    limit lim_[LIMIT_COUNT];
    tagged_enum<stat_definition> stat_;
    bool hyster_ = false;
    float hyster_value_ = 0;
    int m_ = 0;
    int n_ = 0;
    tagged_enum<precision_definition> precision_;
    tagged_enum<scale_out_definition> scale_out_;
    float del_on_ = 0;
    float del_off_ = 0;
    bool self_ = false;
    bool self_lim_ = false;
    bool enabled_ = false;
    bool square_ = false;
    limit_kind lim_type_;
    std::wstring lim_str_;
    std::wstring on_text_;
    std::wstring off_text_;
    bool out_ = false;
    float zero_value_ = 0;
    // The two speeds start at 1, unlike the other numbers here, which start at 0.
    unsigned speed_down_ = 1;
    unsigned speed_up_ = 1;
    tagged_enum<ack_type_definition> butt_;
};

class extern_chans : public unit {
public:
    // The capacity of the array, not the number in use: loops over the controller's channels
    // should stop at size().
    static constexpr unsigned MAX_CHANS = 24;

    // All the channels are already default-built when init() runs.
    extern_chans() { init(); }
    extern_chans(extern_chans const& o);
    extern_chans& operator=(extern_chans const& o);

    // The channels the module's controller has.
    unsigned size() const;
    // No bounds check: i must be below MAX_CHANS. Slots from size() up to there exist in memory,
    // though the controller has no such channels.
    extern_chan& operator[](unsigned i) { return c_[i]; }
    extern_chan const& operator[](unsigned i) const { return c_[i]; }
    std::wstring name() const override { return L"Внешние каналы"; }

    void init();
    bool has_analog_inputs() const;
    // Refreshes only the channel types from the controller.
    void read_types(protocol& p);

    friend bool operator==(extern_chans const& a, extern_chans const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    // Held by value, so building a list builds 24 channels, each allocating its modbus_chan,
    // whatever size() says.
    extern_chan c_[MAX_CHANS];
};

} // namespace kit
