#pragma once
// External channels: values the controller reads from other devices on its bus or network links.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/numbered_items.hpp"
#include "model/scale.hpp"
#include "common/unit.hpp"

namespace kit::family53 {

class family_device;

struct extern_chan_type_definition {
    enum value_type { analog = 0, discrete = 1, output = 2 };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

using extern_chan_type = tagged_enum<extern_chan_type_definition>;

class extern_chan : public unit {
public:
    static constexpr unsigned RECORD_SIZE = 21;
    // The record without the scale, whose device codes are bus devices only.
    static constexpr unsigned SHORT_RECORD_SIZE = 13;
    // The record of the module's layout.
    static unsigned record_size();
    static constexpr unsigned POS_WIDTH = 9;
    // Device numbers of network links: DEVNUM_IP + link.
    static constexpr unsigned DEVNUM_IP = 256;
    static constexpr unsigned LINK_CNT = 8;
    // Causes of the records of the device's channel and the unit (1-3: scale and device).
    static constexpr int DEVPOS_CAUSE = 4, EU_CAUSE = 5;

    std::wstring name() const override { return name(num()); }
    // "Внешний канал В" and the channel's number from 1.
    static std::wstring name(unsigned n) { return L"Внешний канал В" + std::to_wstring(n + 1); }
    // The name, then " - " and the name text when it is not blank.
    std::wstring full_name() const;

    unsigned devnum() const { return devnum_; }
    void set_devnum(unsigned v) { devnum_ = v; }
    unsigned devpos() const { return devpos_; }
    void set_devpos(unsigned v) { devpos_ = v; }
    extern_chan_type type() const { return type_; }
    void set_type(extern_chan_type t) { type_ = t; }
    std::wstring const& pos() const { return pos_; }
    void set_pos(std::wstring const& text) { pos_ = korstr(text); }
    unsigned eu() const { return eu_; }
    void set_eu(unsigned v) { eu_ = v; }
    bool is_inv() const { return inv_; }
    void set_inv(bool on) { inv_ = on; }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    bool is_alarm() const { return alarm_; }
    void set_alarm(bool on) { alarm_ = on; }
    ::kit::scale const& sc() const { return sc_; }
    void set_sc(::kit::scale const& s) { sc_ = s; }

    bool is_enabled() const { return devnum_ != 0; }
    bool is_dsc() const { return !(type_ == extern_chan_type_definition::analog); }
    // The device number has a code in the record: none, a bus device or a network link (in the
    // short record: 0..7 and 22..269).
    static bool has_device_code(unsigned devnum);

    void pack(void* record, unsigned size) const;
    void unpack(void const* record, unsigned size);

    // Every field but the channel number.
    friend bool operator==(extern_chan const& a, extern_chan const& b);

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<extern_chan>> field_views();

private:
    unsigned devnum_ = 0;
    unsigned devpos_ = 0;
    extern_chan_type type_;
    std::wstring pos_;
    unsigned eu_ = 0;
    bool inv_ = false;
    bool arch_ = false;
    bool alarm_ = false;
    ::kit::scale sc_;
};

class extern_chans : public unit {
public:
    static constexpr unsigned MAX_CHANS = 128;

    std::wstring name() const override { return L"Внешние каналы"; }
    // The channels of the layout, or all where it names no count.
    unsigned size() const;
    extern_chan& operator[](unsigned i) { return chans_[i]; }
    extern_chan const& operator[](unsigned i) const { return chans_[i]; }

    // Some channel in use reads an analog value.
    bool has_analog_inputs(family_device const& dev) const;
    // Takes only the kinds of the controller's channels; every other field stays.
    void read_types(protocol& p);

    friend bool operator==(extern_chans const& a, extern_chans const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    numbered_items<extern_chan, MAX_CHANS> chans_;
};

} // namespace kit::family53
