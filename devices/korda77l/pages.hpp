#pragma once
// The pages of the КОРДА-77.М: the device as they edit it, its tabs and the blocks of the group's
// pages it keeps.

#include "family77/pages/signal_pages.hpp"
#include "korda77l/signal_outputs_page.hpp"
#include "profile.hpp"

#include <array>
#include <string_view>

namespace korda77l {

namespace family77 = ::kit::family77;

class comm_settings;
class ext_channels;
class net_inputs;
class signal_inputs;
class signal_modif;
class signal_outputs;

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

kit::page_maker_table const& page_makers();

inline constexpr std::array<std::string_view, 6> page_tabs = {"params",     "inputs",       "outputs",
                                                              "net_params", "extern_chans", "general"};
// The modification page's one firmware version, its lamp count and two input boards at most;
// the inputs page's archive and self-off flags, its switch-off delay captioned "Отключения"; the
// lamp outputs' three priorities.
inline constexpr std::array<std::string_view, 7> page_blocks = {"fixed_version", "lamp_count", "two_boards", "arch",
                                                                "self_off",      "switch_off", "lamps"};
// The modification page's lamp types by their values.
inline constexpr std::array<std::wstring_view, 2> lamp_types = {L"12 светодиодных элементов",
                                                                L"24 светодиодных элемента"};
inline constexpr family77::signal_page_profile page_row{
    .tabs = page_tabs, .switches = {}, .makers = page_makers, .blocks = page_blocks};
// The page of the tab "outputs".
inline constexpr outputs_page_profile outputs_row{.kvits = kvits, .triggers = &triggers};

} // namespace korda77l

template <>
korda77l::signal_editable& kit::family77::host_of<korda77l::signal_editable>(::device& dev);
