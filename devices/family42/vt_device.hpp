#pragma once
// The controllers of the vt layout: the family's configuration on one of the two profiles of the
// design, with the ten timers of the family77 kit and the interface groups, naming the same
// measurement software.

#include "family42/channel.hpp"
#include "family42/controller.hpp"
#include "family42/iface_groups.hpp"
#include "family42/vt_layout.hpp"
#include "family42/vt_report.hpp"
#include "family42/pages/channel_options.hpp"
#include "family42/pages/editor_pages.hpp"
#include "family42/pages/ifaces_editor.hpp"
#include "family77/pages/timers_editor.hpp"
#include "family77/timers.hpp"
#include "model/metro.hpp"

#include <string>
#include <vector>

namespace kit::family42 {

class vt_device : public controller, public family77::timer_host, public iface_host {
public:
    explicit vt_device(family42::profile const& prof) : controller(prof), timers_(prof.timers.addr), ifaces_(prof) {}

    family77::timer_list const& timers() const { return timers_; }
    family77::timer_list& timers() { return timers_; }
    iface_groups const& ifaces() const override { return ifaces_; }
    iface_groups& ifaces() override { return ifaces_; }

    unsigned timer_count() const override { return timers_.size(); }
    bool timer_enabled(unsigned i) const override { return timers_[i].is_enabled(); }

    report_part type_report(std::wstring_view key) const override
    {
        if (key == L"timers")
            return {&timers_, [this](std::ostream& out) { export_timers(out, *this); }};
        if (key == L"ifaces")
            return {&ifaces_, [this](std::ostream& out) { export_ifaces(out, *this); }};
        return {};
    }

    std::unique_ptr<editor> make_editor(void* parent) override;

    void check_start(family77::timer const& t, unit::validator& v) const override
    {
        channel(int(t.chnum()), profile().channels)
            .check(t, v, 1, L"", unit::validator::record::warning, 1u << unsigned(t.chlim().value()));
    }

protected:
    std::vector<entry> do_units() const override
    {
        std::vector<entry> units = controller::do_units();
        units.push_back({L"timers", &timers_});
        units.push_back({L"ifaces", &ifaces_});
        return units;
    }
    std::wstring metro_text() const override { return ::kit::metro_text(vt_metro_crc); }

private:
    family77::timer_list timers_;
    iface_groups ifaces_;
};

// The family77 kit's timers page: a timer starts on an input, a calculated channel or an output that
// is on; a channel not offered is named in the numbering with or without lamps.
template <bool Lamps>
inline family77::timers_page_profile const vt_timers_page{
    [](::device& dev) -> family77::timer_list& { return dynamic_cast<vt_device&>(dev).timers(); },
    [](const htmlayout::element& popup, const ::device& dev) {
        device_model const& d = model_of(dev);
        add_input_options(popup, d, 0);
        add_calc_options(popup, d, 0);
        add_output_options(0, {}, popup, d);
    },
    [](unsigned id) { return channel(int(id), vt_channels(Lamps)).global_name(); },
    [](const ::device& dev) { return model_of(dev).in_cabinet(); },
};

inline std::unique_ptr<editor> vt_device::make_editor(void* parent)
{
    static page_maker_table const own = {
        {"iface", make_page<ifaces_editor>},
        {"timers",
         [](::device& dev, const htmlayout::element& root) -> std::unique_ptr<editor> {
             bool const lamps = model_of(dev).profile().channels.lamps;
             return std::make_unique<family77::timers_editor>(dev, root,
                                                              lamps ? vt_timers_page<true> : vt_timers_page<false>);
         }},
    };
    // What a page writes into the device at once leaves the document changed.
    device_editor_switches switches = editor_switches;
    switches.remember_left_changes = profile().mark_written;
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](const htmlayout::element& root) { return make_editor_pages(*this, root, own); }, switches);
}

} // namespace kit::family42
