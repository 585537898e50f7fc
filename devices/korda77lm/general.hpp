#pragma once
// The КОРДА-77.ЛМ general settings: display, clock, keys and blockings, the channels duplicating
// the acknowledge button and the buzzer, with the network settings and the eight external devices
// that travel with them in the 92-byte block at controller address 12.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/general.hpp"
#include "model/modif.hpp"
#include "profile.hpp"

#include <vector>

namespace korda77lm {

using namespace ::kit;

class general : public unit {
public:
    static constexpr unsigned ADDR = map.general_addr, SIZE = map.general_size;
    static constexpr unsigned EXT_DEVICES = map.ext_devices;
    // Block offset of the first external device.
    static constexpr unsigned DEVICES_AT = map.devices_at;

    general();

    std::wstring name() const override { return L"Общие настройки"; }

    static unsigned pass_addr() { return channels.passwords.old_addr; }
    static unsigned iface_count_addr() { return map.iface_count; }
    static unsigned trend_count_addr() { return map.trend_count; }

    bool is_time_wrap() const { return time_wrap_; }
    void set_time_wrap(bool on) { time_wrap_ = on; }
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
    // Kept in documents only.
    bool is_real_measure() const { return real_measure_; }
    void set_real_measure(bool on) { real_measure_ = on; }
    bool is_double_msch() const { return double_msch_; }
    void set_double_msch(bool on) { double_msch_ = on; }
    // Channel number + 1 of the input duplicating the acknowledge button; 0 none.
    unsigned ack_chan() const { return ack_chan_; }
    void set_ack_chan(unsigned v) { ack_chan_ = v; }
    // Channel number + 1 of the output duplicating the buzzer (123-170); 0 none.
    unsigned sound_chan() const { return sound_chan_; }
    void set_sound_chan(unsigned v) { sound_chan_ = v; }

    network_settings const& net() const { return net_; }
    // Replaces the network settings; the external devices stay.
    void set_net(network_settings const& n);
    extern_devices const& ext_dev() const { return net_.ext_dev(); }
    extern_devices& ext_dev() { return net_.ext_dev(); }
    void set_ext_dev(extern_devices const& d) { net_.set_ext_dev(d); }

    // The block of a configuration of that version; TCP offered by the exchange parameters.
    std::vector<byte_t> pack(modif::version const& ver, bool tcp_avail) const;
    // From a block of that version. With `keep`, what the block does not hold keeps its present
    // value: port names, time-outs and addresses, the byte order when the block's one bit agrees
    // with it, and what that version does not carry.
    void unpack(std::vector<byte_t> const& block, modif::version const& ver, bool tcp_avail, bool keep = false);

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
    bool time_wrap_ = false;
    bool key_sound_off_ = true;
    unsigned light_level_ = 12;
    unsigned light_delay_ = 60;
    bool blocks_ = true;
    bool blocks_confirm_ = false;
    bool real_measure_ = false;
    bool double_msch_ = false;
    unsigned ack_chan_ = 0;
    unsigned sound_chan_ = 0;
    network_settings net_;
};

} // namespace korda77lm
