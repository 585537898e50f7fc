#pragma once
// General settings of a controller: units of measure, input delays, shift, indicator, operating
// flags, the channels doubling the acknowledge button and the sounder, the user buttons and the
// network settings. They travel in the general block of the layout (at 4400 or 1952; 124 bytes below
// the newest gate, 160 from it); the compact layout keeps no shift, blocking or statistics settings.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/delay.hpp"
#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "family53/profile.hpp"
#include "family53/network.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kit::family53 {

struct button_mode_definition {
    enum value_type { dscreen, custom };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// The general block of one firmware: what it holds and where its outside records lie.
struct general_layout {
    family_profile const& prof;
    firmware_version ver;

    unsigned size() const { return wide() ? prof.general_new_size : prof.general_old_size; }
    // The long block: ack and sound channels, time zone, TCP/IP, SNTP and the MAC address.
    bool wide() const { return ver.is_from(prof.new_gate); }
    bool bus_modbus() const { return ver.is_from(prof.gates.ext_modbus); }
    bool tcp() const { return ver.is_from(prof.gates.tcp); }
    bool links() const { return ver.is_from(prof.gates.links); }
    // The short block leaves the controller's IP address to a record in front of the links.
    bool ip_record() const { return tcp() && !wide(); }
    unsigned bus_addr() const { return prof.addr(prof.memory.modbus, ver); }
    unsigned ip_addr() const { return prof.addr(prof.memory.links, ver) - 4; }
};

// A button text as the controller shows it: a single line break vanishes, and each pair of line
// break characters from the fourth of a run on adds four spaces.
std::wstring button_text(std::wstring const& text);

class general : public unit {
public:
    // One of the user buttons А, Б, В.
    class button {
    public:
        static constexpr unsigned TEXT_WIDTH = 24;
        // A switch shows no more of its text.
        static constexpr unsigned TUMBLER_TEXT_WIDTH = 16;

        bool is_enabled() const { return enabled_; }
        void set_enabled(bool on) { enabled_ = on; }
        tagged_enum<button_mode_definition> mode() const { return mode_; }
        void set_mode(tagged_enum<button_mode_definition> v) { mode_ = v; }
        // The button latches like a switch.
        bool is_tumbler() const { return tumbler_; }
        void set_tumbler(bool on) { tumbler_ = on; }
        std::wstring const& text() const { return text_; }
        void set_text(std::wstring const& t) { text_ = korstr(t); }

        void save(s11n::storage& node) const;
        void load(s11n::storage const& node);

        friend bool operator==(button const&, button const&) = default;

    private:
        friend class general;

        bool enabled_ = false;
        tagged_enum<button_mode_definition> mode_{button_mode_definition::custom};
        bool tumbler_ = false;
        std::wstring text_;
    };

    static constexpr unsigned FIRST_USER_EU = 17, USER_EU_COUNT = 5, EU_COUNT = 22;
    static constexpr unsigned EU_WIDTH = 6;
    static constexpr unsigned BUTTONS = 3;
    // The cause of the record about a shift start the record cannot hold.
    static constexpr int SHIFT_START_CAUSE = 5;

    general();

    std::wstring name() const override { return L"Общие настройки"; }

    // Bytes of the block that other units own.
    static unsigned trend_count_addr(firmware_version const&) { return block_addr() + 2; }
    static unsigned iface_count_addr(firmware_version const&)
    {
        return block_addr() + module_profile().counts_at.mschs;
    }
    static unsigned cycle_flags_addr(firmware_version const&) { return block_addr() + 50; }
    // The block of the module's layout, at one address whatever the firmware.
    static unsigned block_addr() { return module_profile().memory.general.before_mid; }

    // Unit of measure i: 0..16 fixed, 17..21 this configuration's; std::invalid_argument "eu idx" above.
    std::wstring const& eu(unsigned i) const;
    // User unit i, 17..21; std::invalid_argument "set_eu idx" for any other i.
    void set_eu(unsigned i, std::wstring const& text);

    delays const& delays_on() const { return delays_on_; }
    void set_delays_on(delays const& d) { delays_on_ = d; }
    delays const& delays_off() const { return delays_off_; }
    void set_delays_off(delays const& d) { delays_off_ = d; }
    // Index into -12:00 .. +12:00 in steps of 10 minutes; 72 is 00:00.
    int shift_start() const { return shift_start_; }
    void set_shift_start(int v) { shift_start_ = v; }
    // Hours: 6, 8 or 12.
    unsigned shift_len() const { return shift_len_; }
    void set_shift_len(unsigned v) { shift_len_ = v; }
    bool is_time_wrap() const { return time_wrap_; }
    void set_time_wrap(bool on) { time_wrap_ = on; }
    bool is_reg_setup() const { return reg_setup_; }
    void set_reg_setup(bool on) { reg_setup_ = on; }
    bool is_stat_recalc() const { return stat_recalc_; }
    void set_stat_recalc(bool on) { stat_recalc_ = on; }
    unsigned light_level() const { return light_level_; }
    void set_light_level(unsigned v) { light_level_ = v; }
    // Seconds, kept in steps of 5.
    unsigned light_delay() const { return light_delay_; }
    void set_light_delay(unsigned v) { light_delay_ = v; }
    bool is_thick_trends() const { return thick_trends_; }
    void set_thick_trends(bool on) { thick_trends_ = on; }
    bool is_blocks_enabled() const { return blocks_; }
    void set_blocks_enabled(bool on) { blocks_ = on; }
    bool is_blocks_confirm_enabled() const { return blocks_confirm_; }
    void set_blocks_confirm_enabled(bool on) { blocks_confirm_ = on; }
    bool is_real_measure() const { return real_measure_; }
    void set_real_measure(bool on) { real_measure_ = on; }
    bool is_double_msch() const { return double_msch_; }
    void set_double_msch(bool on) { double_msch_ = on; }
    // Channel number + 1 of the input doubling the acknowledge button; 0 none.
    unsigned ack_chan() const { return ack_chan_; }
    void set_ack_chan(unsigned v) { ack_chan_ = v; }
    // Channel number + 1 of the output doubling the sounder; 0 none.
    unsigned sound_chan() const { return sound_chan_; }
    void set_sound_chan(unsigned v) { sound_chan_ = v; }
    // Buttons 0..2: А, Б, В.
    button const& butt(unsigned i) const { return buttons_[i]; }
    void set_butt(unsigned i, button const& b) { buttons_[i] = b; }
    // The controller's own port, acknowledgement over the network and time synchronisation of the
    // 51-byte block, kept in the network settings.
    protocol::params const& net_params() const { return net_.master(); }
    void set_net_params(protocol::params const& p) { net_.set_master(p); }
    bool is_ack_net() const { return net_.is_ack(); }
    void set_ack_net(bool on) { net_.set_ack(on); }
    unsigned time_sync() const { return net_.time_sync(); }
    void set_time_sync(unsigned v) { net_.set_time_sync(v); }
    network_settings const& net() const { return net_; }
    void set_net(network_settings const& n) { net_ = n; }

    // The block of that layout: the bytes other units own are 0.
    std::vector<byte_t> pack(general_layout const& lay) const;
    // From a block of that layout (std::length_error when shorter) and the bus port byte, which
    // counts when the block says the bus runs Modbus. What the layout does not carry keeps its
    // value; the links stay as they are but for the MAC address of the long block.
    void unpack(std::vector<byte_t> const& block, general_layout const& lay, byte_t bus_byte);
    // Whether the bus port byte goes with the block: the bus runs Modbus and the firmware allows it.
    bool has_bus_byte(general_layout const& lay) const;

    // This configuration as a controller of that version gives it back.
    general held(general_layout const& lay) const;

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
    // The 51-byte block's document and validation.
    void save_flat(s11n::storage& node) const;
    void load_flat(s11n::storage const& node);
    void validate_flat(validator& v) const;
    // The backlight time: its range and the block's steps of 5 s.
    void check_light_delay(validator& v, int cause) const;
    void save_buttons(s11n::storage& node) const;
    // The "button" children, or without them the keys of older documents.
    void load_buttons(s11n::storage const& node);
    void load_old_buttons(s11n::storage const& node);
    // The doubling channels must not be set up against the controller's use of them.
    void validate_ack_chan(validator& v) const;
    void validate_sound_chan(validator& v) const;
    std::array<std::wstring, USER_EU_COUNT> user_eu_;
    delays delays_on_;
    delays delays_off_;
    int shift_start_ = 72;
    unsigned shift_len_ = 8;
    bool time_wrap_ = false;
    bool reg_setup_ = false;
    bool stat_recalc_ = false;
    unsigned light_level_ = 15;
    unsigned light_delay_ = 300;
    bool thick_trends_ = false;
    bool blocks_ = true;
    bool blocks_confirm_ = false;
    bool real_measure_ = false;
    bool double_msch_ = false;
    unsigned ack_chan_ = 0;
    unsigned sound_chan_ = 0;
    std::array<button, BUTTONS> buttons_;
    network_settings net_;
};

} // namespace kit::family53
