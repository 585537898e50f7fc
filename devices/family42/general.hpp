#pragma once
// The controller-wide settings of a КОРДА-42 configuration: the controller's own port, the input
// delay tables, the additional units, the indicator, the loop display, permissions and buttons.

#include "family42/profile.hpp"
#include "model/delay.hpp"
#include "model/field_views.hpp"
#include "common/protocol_params.hpp"
#include "common/unit.hpp"

#include <string>
#include <vector>
#include <utility>

namespace kit::family42 {

// The validation cause of a channel's unit of measure beyond the table; pages lead it to the
// unit select.
inline constexpr int eu_cause = 0;

struct display_mode_definition {
    enum value_type { bar2 = 0, dig1 = 1, dig2 = 2, bar3 = 3, pv = 4 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using display_mode = tagged_enum<display_mode_definition>;

// What the general settings of the family and of the КОРДА-77 family hold alike: the extra units of
// measure, the two input delay tables, the controller's own port, the indicator and the switch of
// locks, with their keys in documents and their place in the controller beside the main block.
class general_base : public unit {
public:
    static constexpr unsigned MAX_EU = 22, MAX_STD_EU = 17, MAX_EXT_EU = 5;
    static constexpr unsigned EU_WIDTH = 6;

    std::wstring name() const override { return L"Общие настройки"; }

    // Unit of measure i: 0..16 fixed, 17..21 the additional ones; std::invalid_argument "eu idx" above.
    std::wstring const& eu(unsigned i) const;
    // Additional unit i, 17..21, as the controller can show it; std::invalid_argument "set_eu idx"
    // for any other i.
    void set_eu(unsigned i, std::wstring const& text);
    std::wstring const& ext_eu(unsigned i) const { return ext_eu_[i]; }
    void set_ext_eu(unsigned i, std::wstring const& text) { ext_eu_[i] = text; }
    delays const& delays_on() const { return delays_on_; }
    void set_delays_on(delays const& d) { delays_on_ = d; }
    delays const& delays_off() const { return delays_off_; }
    void set_delays_off(delays const& d) { delays_off_ = d; }
    protocol::params const& net_params() const { return net_params_; }
    void set_net_params(protocol::params const& p) { net_params_ = p; }
    unsigned light_level() const { return light_level_; }
    void set_light_level(unsigned v) { light_level_ = v; }
    unsigned light_delay() const { return light_delay_; }
    void set_light_delay(unsigned v) { light_delay_ = v; }
    unsigned light_value() const { return light_value_; }
    void set_light_value(unsigned v) { light_value_ = v; }
    bool is_blocks_enabled() const { return blocks_; }
    void set_blocks_enabled(bool on) { blocks_ = on; }

protected:
    // A new configuration's indicator: its level and value.
    general_base(unsigned light_level, unsigned light_value);

    // The units, the port, the delays and the indicator equal; the switch of locks is the caller's.
    bool same_base(general_base const& o) const;
    // The delay tables, then the extra units, into the controller and back.
    void write_tables(protocol& p, block const& delays, block const& units) const;
    void read_tables(protocol& p, block const& delays, block const& units);
    // "net_params", "delays_on", "delays_off", the units "ext_eu", "light_level", "light_value"
    // and "light_delay"; a missing key keeps its value.
    void save_base(s11n::storage& node) const;
    void load_base(s11n::storage const& node);
    // The settings fresh reads from the controller, over this configuration's port (the
    // computer's side of it, its name and time-out, is not in the controller), must equal these.
    template <class General>
    void verify_against(General fresh, protocol& p) const
    {
        fresh.net_params_ = net_params_;
        fresh.read(p);
        if (!(fresh == static_cast<General const&>(*this)))
            throw verify_error(*this, L"");
    }

    std::wstring ext_eu_[MAX_EXT_EU];
    delays delays_on_;
    delays delays_off_;
    protocol::params net_params_;
    unsigned light_level_;
    unsigned light_delay_ = 300;
    unsigned light_value_;
    bool blocks_ = true;
};

class general : public general_base {
public:
    static constexpr unsigned MAX_BUTTONS = 4;

    struct button {
        bool enabled = false;
        bool tumbler = false;
        bool is_enabled() const { return enabled; }
        void set_enabled(bool on) { enabled = on; }
        bool is_tumbler() const { return tumbler; }
        void set_tumbler(bool on) { tumbler = on; }
        friend bool operator==(button const&, button const&) = default;
    };

    explicit general(profile const& prof);

    // The bytes of the general block that the trend list and the cyclogram own.
    static constexpr unsigned TREND_COUNT_BYTE = 2, CYCLE_FLAGS_BYTE = 6;
    static unsigned trend_count_addr(profile const& p) { return p.general.addr + TREND_COUNT_BYTE; }
    static unsigned cycle_flags_addr(profile const& p) { return p.general.addr + CYCLE_FLAGS_BYTE; }
    static unsigned pass_addr(profile const& p) { return p.passwords.addr; }

    bool is_blocks_confirm_enabled() const { return blocks_confirm_; }
    void set_blocks_confirm_enabled(bool on) { blocks_confirm_ = on; }
    bool is_reg_setup() const { return reg_setup_; }
    void set_reg_setup(bool on) { reg_setup_ = on; }
    display_mode mode() const { return mode_; }
    void set_mode(display_mode m) { mode_ = m; }
    button const& butt(unsigned i) const { return buttons_[i]; }
    void set_butt(unsigned i, button const& b) { buttons_[i] = b; }
    // The controller has user buttons: its main block holds their two bytes.
    bool has_buttons() const { return prof_->general.record > 8; }

    friend bool operator==(general const& a, general const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    // Warnings for loops whose variable the display needs as a trend.
    void validate_loop_trends(validator& v) const;

    static auto const& field_list();
    // The record as the module keeps it.
    std::vector<unsigned char> packed() const;

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<general>> field_views();

private:
    profile const* prof_;
    bool blocks_confirm_ = false;
    bool reg_setup_ = false;
    display_mode mode_{display_mode_definition::dig1};
    button buttons_[MAX_BUTTONS];
};

} // namespace kit::family42
