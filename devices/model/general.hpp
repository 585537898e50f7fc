#pragma once
// Controller-wide settings and the communication settings that travel with them in the general
// block at controller address 8.

#include "model/field_views.hpp"
#include "common/mac_address.hpp"
#include "model/bytes.hpp"
#include "model/extern_device.hpp"
#include "model/modif.hpp"
#include "model/profile.hpp"
#include "common/protocol_params.hpp"
#include "common/unit.hpp"

#include <boost/asio/ip/address_v4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class network_settings : public unit {
public:
    using address = boost::asio::ip::address_v4;

    network_settings();
    // With as many external devices as the controller polls.
    explicit network_settings(unsigned ext_devices);

    std::wstring name() const override { return L"Настройки связи"; }

    // The upper-level port ("ИНТЕРФ.").
    protocol::params const& slave() const { return slave_; }
    void set_slave(protocol::params const& p) { slave_ = p; }
    // The lower-level port ("ШИНА"); its byte order is the Modbus one, its TCP host the controller's address.
    protocol::params const& master() const { return master_; }
    void set_master(protocol::params const& p) { master_ = p; }
    bool is_ack() const { return ack_; }
    void set_ack(bool on) { ack_ = on; }
    unsigned time_sync() const { return time_sync_; }
    void set_time_sync(unsigned v) { time_sync_ = v; }
    std::uint8_t netnum_kor() const { return netnum_kor_; }
    void set_netnum_kor(std::uint8_t v) { netnum_kor_ = v; }
    std::uint8_t netnum_mod() const { return netnum_mod_; }
    void set_netnum_mod(std::uint8_t v) { netnum_mod_ = v; }
    s_mac_address const& mac_addr() const { return mac_; }
    void set_mac_addr(s_mac_address const& m) { mac_ = m; }
    extern_devices const& ext_dev() const { return ext_dev_; }
    extern_devices& ext_dev() { return ext_dev_; }
    void set_ext_dev(extern_devices const& d) { ext_dev_ = d; }
    address tcp_mask() const { return tcp_mask_; }
    void set_tcp_mask(address a) { tcp_mask_ = a; }
    address tcp_gate() const { return tcp_gate_; }
    void set_tcp_gate(address a) { tcp_gate_ = a; }
    bool is_use_sntp() const { return use_sntp_; }
    void set_use_sntp(bool on) { use_sntp_ = on; }
    address sntp_ip() const { return sntp_ip_; }
    void set_sntp_ip(address a) { sntp_ip_ = a; }
    // Hours from UTC, kept as an unsigned number.
    unsigned time_zone() const { return time_zone_; }
    void set_time_zone(unsigned v) { time_zone_ = v; }

    friend bool operator==(network_settings const& a, network_settings const& b);

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    friend class general;

    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<network_settings>> field_views();

private:
    protocol::params slave_;
    protocol::params master_;
    bool ack_ = false;
    unsigned time_sync_ = 0;
    std::uint8_t netnum_kor_ = 1;
    std::uint8_t netnum_mod_ = 1;
    s_mac_address mac_;
    extern_devices ext_dev_;
    address tcp_mask_{0xFFFFFF00u};
    address tcp_gate_;
    bool use_sntp_ = false;
    address sntp_ip_;
    unsigned time_zone_ = 3;
};

class general : public unit {
public:
    static constexpr unsigned ADDR = 8;
    static constexpr unsigned LONG_SIZE = 72;
    static constexpr unsigned SHORT_SIZE = 56;

    general() = default;

    std::wstring name() const override { return L"Общие настройки"; }

    // Controller addresses of the mimic-scheme count, the trend count and the passwords.
    static unsigned iface_count_addr(modif::version const&) { return 15; }
    static unsigned trend_count_addr(modif::version const&) { return 12; }

    int shift_start() const { return shift_start_; }
    void set_shift_start(int v) { shift_start_ = v; }
    unsigned shift_len() const { return shift_len_; }
    void set_shift_len(unsigned v) { shift_len_ = v; }
    bool is_time_wrap() const { return time_wrap_; }
    void set_time_wrap(bool on) { time_wrap_ = on; }
    bool is_stat_recalc() const { return stat_recalc_; }
    void set_stat_recalc(bool on) { stat_recalc_ = on; }
    bool key_sound_off() const { return key_sound_off_; }
    void set_key_sound_off(bool on) { key_sound_off_ = on; }
    unsigned light_level() const { return light_level_; }
    void set_light_level(unsigned v) { light_level_ = v; }
    unsigned light_delay() const { return light_delay_; }
    void set_light_delay(unsigned v) { light_delay_ = v; }
    bool is_blocks_enabled() const { return blocks_; }
    void set_blocks_enabled(bool on) { blocks_ = on; }
    bool is_blocks_confirm_enabled() const { return blocks_confirm_; }
    void set_blocks_confirm_enabled(bool on) { blocks_confirm_ = on; }
    bool is_reg_setup() const { return reg_setup_; }
    void set_reg_setup(bool on) { reg_setup_ = on; }
    bool is_real_measure() const { return real_measure_; }
    void set_real_measure(bool on) { real_measure_ = on; }
    bool is_double_msch() const { return double_msch_; }
    void set_double_msch(bool on) { double_msch_ = on; }
    // Channel number + 1 of the channel doubling the acknowledge button; 0 none.
    unsigned ack_chan() const { return ack_chan_; }
    void set_ack_chan(unsigned v) { ack_chan_ = v; }
    // Channel number + 1 of the output doubling the buzzer (55-118); 0 none.
    unsigned sound_chan() const { return sound_chan_; }
    void set_sound_chan(unsigned v) { sound_chan_ = v; }
    network_settings const& net() const { return net_; }
    network_settings& net() { return net_; }
    void set_net(network_settings const& n) { net_ = n; }

    // The general block of a configuration of that version; TCP offered by the exchange parameters.
    std::vector<byte_t> pack(channel_profile const& prof, modif::version const& ver, bool tcp_avail) const;
    // From a block of that version (std::length_error when it is shorter). With `keep`, what the
    // block does not hold keeps its present value: port names, time-outs and bus addresses (the block
    // has the network numbers only), the byte order when the block's one bit agrees with it, the
    // controller address when TCP is not offered.
    void unpack(std::vector<byte_t> const& block, channel_profile const& prof, modif::version const& ver,
                bool tcp_avail, bool keep = false);
    // Bytes of the general block of a configuration of that version.
    static unsigned size(channel_profile const& prof, modif::version const& ver)
    {
        return prof.general_newer(ver) ? LONG_SIZE : SHORT_SIZE;
    }

    friend bool operator==(general const& a, general const& b);

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<general>> field_views();

private:
    int shift_start_ = 72;
    unsigned shift_len_ = 8;
    bool time_wrap_ = false;
    bool stat_recalc_ = false;
    bool key_sound_off_ = true;
    unsigned light_level_ = 12;
    unsigned light_delay_ = 60;
    bool blocks_ = true;
    bool blocks_confirm_ = false;
    bool reg_setup_ = false;
    bool real_measure_ = false;
    bool double_msch_ = false;
    unsigned ack_chan_ = 0;
    unsigned sound_chan_ = 0;
    network_settings net_;
};

// The input duplicating the acknowledge button must not disconnect itself from polling, and the
// output duplicating the buzzer must be a plain one; each channel number + 1, 0 for none.
void check_alarm_channels(unit const& owner, unit::validator& v, unsigned ack_chan, unsigned sound_chan);

} // namespace kit
