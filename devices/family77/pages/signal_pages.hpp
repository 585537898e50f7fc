#pragma once
// The editor pages of a КОРДА-77 group signalling controller: the device as the pages edit it and
// the profile that picks a module's tabs and the switches of its editor window.

#include "common/editor.hpp"
#include "editors/device_editor.hpp"
#include "family77/pages/signal_outputs_page.hpp"
#include "family77/signal_outputs.hpp"
#include "editors/tab_pages.hpp"
#include "platform/dom/element.hpp"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kit::family77 {

class comm_settings;
class ext_channels;
class net_inputs;
class signal_inputs;
class signal_modif;

// What the pages change in the device.
class signal_editable {
public:
    virtual ~signal_editable() = default;
    virtual signal_modif const& mod() const = 0;
    // Sizes the lists by the modification; more input modules than the controller holds are
    // refused with bad_mod and nothing changed.
    virtual void set_mod(signal_modif const& m) = 0;
    virtual signal_inputs& inps() = 0;
    virtual net_inputs& net_inps() = 0;
    virtual ext_channels& ext_chans() = 0;
    virtual comm_settings& gen() = 0;
    // The lamp and sound outputs; std::logic_error for a device that has none.
    virtual signal_outputs& outs();
};

// The device of a page; std::logic_error for a device of another kind.
signal_editable& editable_of(::device& dev);

// The device of a page as the side of it Host presents, by each kind of device of the group.
template <class Host>
Host& host_of(::device& dev);
template <>
signal_editable& host_of<signal_editable>(::device& dev);

struct signal_page_profile {
    // The root names of the tabs, in the order of the strip.
    std::span<const std::string_view> tabs;
    device_editor_switches switches;
    // The page of the tab "outputs".
    outputs_page_profile outputs{};
    // The page of each tab name; none: the КОРДА-77.М pages.
    const page_maker_table& (*makers)() = nullptr;
    // The optional blocks of the shared markup (attribute "needs") the module's pages hold; the
    // others are dropped before the pages bind their fields.
    std::span<const std::string_view> blocks = {};
};

std::vector<std::unique_ptr<editor>> make_signal_pages(signal_page_profile const& profile, ::device& dev,
                                                       htmlayout::element const& root);

} // namespace kit::family77
