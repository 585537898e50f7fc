#pragma once
// The measuring inputs of a КОРДА-42 controller: the base every kind derives from and the
// contact input. Inputs reach the controller only through their module's image.

#include "model/bytes.hpp"
#include "model/field_views.hpp"
#include "common/unit.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kit::family42 {

class input : public unit {
public:
    // The causes of the records about a delay the record cannot hold.
    static constexpr int DELAY_ON_CAUSE = 4096, DELAY_OFF_CAUSE = 4097;
    // Record sizes: the shared head, a contact input, an analog input.
    static constexpr unsigned HEAD_SIZE = 12, DSC_SIZE = 18, ANALOG_SIZE = 40;
    static constexpr unsigned POSIT_WIDTH = 9;

    input() = default;
    input(input const&) = default;
    input& operator=(input const&) = default;

    std::wstring name() const override;
    // "Вход 13", "Аналоговый выход 01": the number counts across both modules from 1.
    static std::wstring name(unsigned mod_num, unsigned num, bool aout);
    // The name of the input of channel index `index` (from 0).
    static std::wstring name(unsigned index, bool aout);
    // The input's channel index among the device's inputs.
    unsigned index() const;
    // The name and the kind of input.
    std::wstring descr() const;
    // The name, then " - " and the position text when it is not blank.
    std::wstring full_name() const;

    unsigned mod_num() const { return mod_num_; }
    void set_num(unsigned mod_num, unsigned num)
    {
        mod_num_ = mod_num;
        unit::set_num(num);
    }
    // The channel index of input 0 of the input's board; unset: twelve per module.
    void set_first(unsigned first) { place_.first = first; }
    // The record carries the alarm LED (byte 10 bits 6-7).
    bool has_leds() const { return place_.leds; }
    void set_leds(bool on) { place_.leds = on; }
    // The bit of byte 10 that carries the set points' change-in-operation flag beside the LED (0:
    // none); a record without the LED carries the flag in bit 7.
    void set_lim_change_bit(unsigned bit) { place_.lim_change_bit = bit; }
    // The flag's bit of this record, -1 where it has none.
    int lim_change_bit() const
    {
        if (!place_.leds)
            return 7;
        return place_.lim_change_bit ? int(place_.lim_change_bit) : -1;
    }
    // The front LED of the alarm, 0..3.
    unsigned led() const { return led_; }
    void set_led(unsigned led) { led_ = led; }
    // A document's "alarm" without "enabled" turns alarm signalling off; else it keeps the flag.
    void set_missing_alarm_off(bool on) { place_.missing_alarm_off = on; }
    // The type code of an emulated contact input in an analog record.
    unsigned dsc_code() const { return place_.dsc_code; }
    void set_dsc_code(unsigned code) { place_.dsc_code = code; }
    bool is_from_dsc_mod() const { return place_.from_dsc_mod; }
    void set_from_dsc_mod(bool on) { place_.from_dsc_mod = on; }
    bool is_fake() const { return fake_; }
    void set_fake(bool on) { fake_ = on; }
    bool enabled_flag() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& posit() const { return posit_; }
    void set_posit(std::wstring const& text) { posit_ = korstr(text); }
    unsigned eu() const { return eu_; }
    void set_eu(unsigned eu) { eu_ = eu; }
    unsigned del_on() const { return del_on_; }
    void set_del_on(unsigned d) { del_on_ = d; }
    unsigned del_off() const { return del_off_; }
    void set_del_off(unsigned d) { del_off_ = d; }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    bool is_alarm() const { return alarm_; }
    void set_alarm(bool on) { alarm_ = on; }
    bool is_self() const { return self_; }
    void set_self(bool on) { self_ = on; }
    // Off alarm signalling as the controller keeps it.
    bool alarm_kept() const;

    // Active: enabled, or an analog output by itself.
    bool is_enabled() const;
    // An analog input that measures (not an analog output).
    bool is_analog() const;
    // A contact input; unless `strict`, also an analog input that emulates one.
    bool is_dsc(bool strict) const;
    bool is_aout(bool by_mode, bool pure_only) const;

    friend bool operator==(input const& a, input const& b) { return a.do_eq(b); }
    std::unique_ptr<input> clone() const { return do_clone(); }
    // The record at `buf`, of the input's record size.
    void pack(byte_t* buf) const { do_pack(buf); }
    void unpack(byte_t const* buf) { do_unpack(buf); }
    // The record size of this kind of input.
    virtual unsigned record_size() const = 0;

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator&) const override {}

    virtual bool do_eq(input const& o) const;
    virtual std::unique_ptr<input> do_clone() const = 0;
    virtual void do_pack(byte_t* r) const;
    virtual void do_unpack(byte_t const* r);

    // The entries every kind of input shares, at the head of its node and of its record.
    static std::vector<kit::fields::entry_view<input>> head_views();
    // Records for each of those entries whose value the record cannot hold; true when it holds all.
    bool check_head_held(validator& v) const;

private:
    static auto const& head_list();

    // What the input's position gives it: copied with the input, kept when another is assigned.
    struct placement {
        unsigned first = ~0u;
        bool leds = false;
        unsigned lim_change_bit = 0;
        bool missing_alarm_off = false;
        bool from_dsc_mod = false;
        unsigned dsc_code = 5;

        placement() = default;
        placement(placement const&) = default;
        placement& operator=(placement const&) { return *this; }
    };

    unsigned mod_num_ = ~0u;
    placement place_;
    unsigned led_ = 0;
    bool fake_ = false;
    bool enabled_ = false;
    std::wstring posit_;
    unsigned eu_ = 0;
    unsigned del_on_ = 0;
    unsigned del_off_ = 0;
    bool arch_ = false;
    bool alarm_ = false;
    bool self_ = false;
};

class discrete_input : public input {
public:
    // The cause of the record about an input kind the record cannot hold.
    static constexpr int BUTT_CAUSE = 4098;
    static constexpr unsigned LIMIT_WIDTH = 5;

    discrete_input() { set_enabled(true); }

    bool is_nz() const { return nz_; }
    void set_nz(bool on) { nz_ = on; }
    std::wstring const& limit_val() const { return limit_val_; }
    void set_limit_val(std::wstring const& text) { limit_val_ = korstr(text); }
    bool is_moto() const { return moto_; }
    void set_moto(bool on) { moto_ = on; }
    // 0..3 the set-point kinds L, H, LL, HH; 4..7 the buttons КН1..КН4.
    unsigned butt() const { return butt_; }
    void set_butt(unsigned b) { butt_ = b; }
    bool is_button() const { return butt_ > 3; }

    unsigned record_size() const override { return DSC_SIZE; }

    // An error when this input counts motor hours while `active` and another input of the device
    // counts them already.
    void check_moto(validator& v, bool active) const;
    // What the record keeps of the input's own settings, with owner as the source of the records
    // (the analog input a carried contact input packs into).
    bool check_own_held(validator& v, unit const& owner) const;

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    bool do_eq(input const& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<discrete_input>(*this); }
    void do_pack(byte_t* r) const override;
    void do_unpack(byte_t const* r) override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<discrete_input>> field_views();

private:
    bool nz_ = false;
    std::wstring limit_val_;
    bool moto_ = false;
    unsigned butt_ = 0;
};

} // namespace kit::family42
