#pragma once
// The editor pages of a КОРДА-77.НФ valve controller: the device as its pages edit it, and its
// tabs.

#include "family77/pages/signal_pages.hpp"

#include <array>
#include <string_view>

namespace korda77nf {

using namespace ::kit;
using namespace ::kit::family77;

class nf_general;
class nf_inputs;
class nf_modif;
class nf_outputs;

// What the pages change in the device.
class nf_editable {
public:
    virtual ~nf_editable() = default;
    virtual nf_modif const& mod() const = 0;
    // Takes the modification; the inputs in use follow its boards.
    virtual void set_mod(nf_modif const& m) = 0;
    virtual nf_general const& gen() const = 0;
    virtual void set_gen(nf_general const& g) = 0;
    virtual nf_inputs& inps() = 0;
    virtual nf_outputs& outs() = 0;
};

const page_maker_table& nf_page_makers();

inline constexpr std::array<std::string_view, 4> nf_tabs = {"params", "inputs", "outputs", "general"};
// The modification page's firmware versions, three input boards at most and actuator type; the
// inputs page's switch-off delay captioned "Выключения"; the valve outputs.
inline constexpr std::array<std::string_view, 5> nf_blocks = {"versions", "three_boards", "actuators", "turn_off",
                                                              "valves"};
inline constexpr signal_page_profile nf_pages{
    .tabs = nf_tabs, .switches = {}, .makers = nf_page_makers, .blocks = nf_blocks};

} // namespace korda77nf

template <>
korda77nf::nf_editable& kit::family77::host_of<korda77nf::nf_editable>(::device& dev);
