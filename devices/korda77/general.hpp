#pragma once
// The controller-wide settings of a КОРДА-77: extra units, the input delays, the controller's own
// bus port, the indicator and the permission of locks.

#include "common/protocol_params.hpp"
#include "common/unit.hpp"
#include "model/delay.hpp"

#include <string>

namespace korda77 {

using namespace ::kit;

class general : public unit {
public:
    static constexpr unsigned MAX_EU = 22, MAX_STD_EU = 17, MAX_EXT_EU = 5, EU_WIDTH = 6;
    static constexpr unsigned DELAYS_ADDR = 1825, PORT_ADDR = 1834, EU_ADDR = 1882, PASS_ADDR = 1840;

    general();

    std::wstring name() const override { return L"Общие настройки"; }
    static unsigned pass_addr() { return PASS_ADDR; }

    // Unit i: 0..16 fixed, 17..21 the extra ones; std::invalid_argument "eu idx" otherwise.
    std::wstring const& eu(unsigned i) const;
    // Extra unit i, 17..21, as the controller can hold it; std::invalid_argument "set_eu idx" otherwise.
    void set_eu(unsigned i, std::wstring const& text);

    delays const& delays_on() const { return delays_on_; }
    void set_delays_on(delays const& d) { delays_on_ = d; }
    delays const& delays_off() const { return delays_off_; }
    void set_delays_off(delays const& d) { delays_off_ = d; }
    protocol::params const& net_params() const { return net_params_; }
    void set_net_params(protocol::params const& p) { net_params_ = p; }
    unsigned light_level() const { return light_level_; }
    void set_light_level(unsigned v) { light_level_ = v; }
    unsigned light_value() const { return light_value_; }
    void set_light_value(unsigned v) { light_value_ = v; }
    unsigned light_delay() const { return light_delay_; }
    void set_light_delay(unsigned v) { light_delay_ = v; }
    bool is_blocks_enabled() const { return blocks_; }
    void set_blocks_enabled(bool on) { blocks_ = on; }

    friend bool operator==(general const& a, general const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    std::wstring ext_eu_[MAX_EXT_EU];
    delays delays_on_;
    delays delays_off_;
    protocol::params net_params_;
    unsigned light_level_ = 1;
    unsigned light_delay_ = 300;
    unsigned light_value_ = 255;
    bool blocks_ = true;
};

} // namespace korda77
