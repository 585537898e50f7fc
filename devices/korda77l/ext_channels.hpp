#pragma once
// The external channels a КОРДА-77 group signalling controller polls on its lower-level bus, from
// a device on the RS-485 line or one of its IP devices, with the slave's settings for КОРБАС and
// for Modbus, in 4-byte records laid out by the bus protocol.

#include "common/unit.hpp"
#include "family77/record_list.hpp"
#include "family77/signal_enums.hpp"
#include "family77/signal_profile.hpp"
#include "korda77l/profile.hpp"
#include "model/field_views.hpp"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

class comm_settings;

// The settings of the slave for one channel.
class ext_params {
public:
    unsigned devpos() const { return devpos_; }
    void set_devpos(unsigned v) { devpos_ = v; }
    chan_type type() const { return type_; }
    void set_type(chan_type t) { type_ = t; }
    group_type egt() const { return egt_; }
    void set_egt(group_type g) { egt_ = g; }
    unsigned addr() const { return addr_; }
    void set_addr(unsigned v) { addr_ = v; }
    bool group_scan_disabled() const { return group_scan_disabled_; }
    void set_group_scan_disabled(bool on) { group_scan_disabled_ = on; }

    void save(s11n::storage& node) const;
    void load(s11n::storage const& node);

    friend bool operator==(ext_params const&, ext_params const&) = default;

private:
    friend struct ext_channel_fields;

    unsigned devpos_ = 1;
    chan_type type_{extern_chan_type_definition::analog};
    group_type egt_{extern_group_type_definition::f1};
    unsigned addr_ = 1;
    bool group_scan_disabled_ = false;
};

class ext_channel : public list_entry {
public:
    // The number of the first IP device.
    static constexpr unsigned DEVNUM_IP = map.first_ip_device, RECORD_SIZE = map.ext_chan_record;

    // "Внешний канал В1".
    static std::wstring name(unsigned index);
    std::wstring name() const override { return name(num()); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    unsigned devnum() const { return devnum_; }
    void set_devnum(unsigned v) { devnum_ = v; }
    unsigned ip() const { return ip_; }
    void set_ip(unsigned v) { ip_ = v; }
    bool is_rs() const { return rs_; }
    void set_rs(bool on) { rs_ = on; }
    ext_params const& kor() const { return kor_; }
    ext_params& kor() { return kor_; }
    ext_params const& mod() const { return mod_; }
    ext_params& mod() { return mod_; }

    // The record by the bus protocol of `comm`.
    void pack(comm_settings const& comm, std::uint8_t* rec) const;
    void unpack(comm_settings const& comm, std::uint8_t const* rec);
    // Alike as the controller keeps them under the bus protocol of `comm`.
    bool same_in_controller(ext_channel const& o, comm_settings const& comm) const;
    // The section of the configuration report.
    void report(std::ostream& os) const;

    friend bool operator==(ext_channel const& a, ext_channel const& b);

    static std::vector<kit::fields::entry_view<ext_channel>> field_views();

private:
    friend struct ext_channel_fields;

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    bool same_source(ext_channel const& o) const;

    bool enabled_ = false, arch_ = false;
    unsigned devnum_ = 0;
    unsigned ip_ = DEVNUM_IP;
    bool rs_ = true;
    ext_params kor_, mod_;
};

class ext_channels : public unit {
public:
    static constexpr unsigned MAX_CHANS = map.max_ext_chans;

    explicit ext_channels(signal_profile const& p);
    ext_channels(ext_channels const& o);
    ext_channels& operator=(ext_channels const& o);

    std::wstring name() const override { return L"Внешние каналы"; }
    unsigned size() const { return count_; }
    ext_channel& operator[](unsigned i) { return chans_[i]; }
    ext_channel const& operator[](unsigned i) const { return chans_[i]; }

    friend bool operator==(ext_channels const& a, ext_channels const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void number();

    signal_profile const* profile_;
    std::array<ext_channel, MAX_CHANS> chans_;
    unsigned count_;
};

} // namespace korda77l
