#pragma once
// The frame of a КОРДА-77 group controller: what the module's profile says of its type, its
// exchanges and its passwords, over the module's units in the profile's orders. A write asks the
// module to check the controller's modification first and asks the user when only the expansion
// bus differs. A profile may put every exchange in programming mode.

#include "model/device_body.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kit::family77 {

struct profile {
    std::wstring_view class_name;
    std::wstring_view descr;
    // The designation's prefix, before the modification's boards; empty where the modification's
    // own profile holds it.
    std::wstring_view designation = {};
    // The exchange types offered (a mask of protocol types) and whether TCP is.
    unsigned avail_types = 1;
    bool tcp = false;
    // The flag of the programming mode a write enters.
    bool mode_flag = false;
    // Reads and verifies run in programming mode too, and so does the check before a write.
    bool mode_every_exchange = false;
    // The phases announced besides those the module's lists add.
    unsigned read_phases = 0, write_phases = 0, verify_phases = 0;
    // The address of the password block; none when the controller keeps no passwords.
    std::optional<unsigned> passwords_addr = std::nullopt;
    unit_orders orders = {};
};

class device_body : public kit::device_body {
public:
    std::wstring class_name() const override { return std::wstring(profile_->class_name); }
    std::wstring descr() const override { return std::wstring(profile_->descr); }

    family77::profile const& profile() const { return *profile_; }
    // The progress phases the exchange announces.
    unsigned phase_count(exchange kind) const;

protected:
    explicit device_body(family77::profile const& p);
    // A copy keeps the exchange parameters of the one it copies.
    device_body(device_body const& o);
    device_body& operator=(device_body const& o) = default;

    void do_read(protocol& p) override;
    void do_verify(protocol& p) const override;
    unit_orders const& do_orders() const override { return profile_->orders; }
    unsigned do_phase_count(exchange kind) const override { return phase_count(kind); }
    bool do_mode_flag() const override { return profile_->mode_flag; }
    bool do_check_in_mode() const override { return profile_->mode_every_exchange; }
    bool do_check_modif(protocol& p) const override;
    unsigned do_passwords_addr(protocol&) const override { return *profile_->passwords_addr; }
    void do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const override;
    void do_write_passwords(protocol& p, std::vector<unsigned char> const& raw) const override;

    // Reads the controller's modification and throws where it differs from the configuration's
    // in more than the expansion bus; false when the bus differs.
    virtual bool do_same_bus(protocol& p) const = 0;
    // The phases the module's lists add to each exchange (one for each list item).
    virtual unsigned do_list_phases(exchange) const { return 0; }
    // The input slots that hold inputs: each one more phase of a verify.
    virtual unsigned do_filled_input_slots() const { return 0; }

private:
    family77::profile const* profile_;
};

} // namespace kit::family77
