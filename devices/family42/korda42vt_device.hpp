/*
 * Extends the common controller with two units of its own, the timers and the interface groups,
 * both placed from the profile given to the constructor. The base class reaches them through
 * virtual calls: do_units adds them to its unit list by key, type_report returns their parts of
 * the report, and timer_count and timer_enabled answer from the timer list.
 */
#pragma once
// The КОРДА-42.ВТМ and КОРДА-42.ВТ controllers: the family's configuration on one of the two
// profiles of the design, with the КОРДА-77's ten timers and the
// interface groups, naming the same measurement software.

#include "family42/channel.hpp"
#include "family42/controller.hpp"
#include "family42/iface_groups.hpp"
#include "family42/korda42vt_profiles.hpp"
#include "family42/korda42vt_report.hpp"
#include "family77/timers.hpp"
#include "model/metro.hpp"

#include <string>
#include <vector>

namespace kit::family42 {

class korda42vt_device : public controller, public family77::timer_host {
public:
    explicit korda42vt_device(family42::profile const& prof)
        : controller(prof), timers_(prof.timers.addr), ifaces_(prof)
    {}

    family77::timer_list const& timers() const { return timers_; }
    family77::timer_list& timers() { return timers_; }
    iface_groups const& ifaces() const { return ifaces_; }
    iface_groups& ifaces() { return ifaces_; }

    unsigned timer_count() const override { return timers_.size(); }
    bool timer_enabled(unsigned i) const override { return timers_[i].is_enabled(); }

    report_part type_report(std::wstring_view key) const override
    {
        // The part holds a pointer to a member and a callback that captures this, so it must not
        // outlive the device.
        if (key == L"timers")
            return {&timers_, [this](std::ostream& out) { export_timers(out, *this); }};
        if (key == L"ifaces")
            return {&ifaces_, [this](std::ostream& out) { export_ifaces(out, *this); }};
        return {};
    }

    void check_start(family77::timer const& t, unit::validator& v) const override
    {
        // The last argument is a mask of one bit, at the timer's limit value: a value of 2 gives
        // 4.
        channel(int(t.chnum()), profile().channels)
            .check(t, v, 1, L"", unit::validator::record::warning, 1u << unsigned(t.chlim().value()));
    }

protected:
    std::vector<entry> do_units() const override
    {
        std::vector<entry> units = controller::do_units();
        // The keys are spelled as in the profile's unit orders, which name "timers" and "ifaces".
        units.push_back({L"timers", &timers_});
        units.push_back({L"ifaces", &ifaces_});
        return units;
    }
    std::wstring metro_text() const override { return ::kit::metro_text(korda42vt_metro_crc); }

private:
    family77::timer_list timers_;
    iface_groups ifaces_;
};

} // namespace kit::family42
