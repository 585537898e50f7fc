#pragma once
// The editor pages of a ЗВМ-12/24 signalling unit: the unit as its pages edit it, and its tabs.

#include "family77/pages/signal_pages.hpp"
#include "zvm/zvm_general.hpp"

#include <array>
#include <string_view>

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

class zvm_inputs;
class zvm_modif;
class zvm_net_inputs;
class zvm_outputs;

// What the pages change in the unit.
class zvm_editable {
public:
    virtual ~zvm_editable() = default;
    virtual zvm_modif const& mod() const = 0;
    // Sizes the lists by the modification.
    virtual void set_mod(zvm_modif const& m) = 0;
    virtual zvm_general& gen() = 0;
    // Takes the connection mode and the lists it uses.
    virtual void set_mode(net_mode m) = 0;
    virtual zvm_inputs& inps() = 0;
    virtual zvm_net_inputs& net_inps() = 0;
    virtual zvm_outputs& outs() = 0;
};

const page_maker_table& zvm_page_makers();

inline constexpr std::array<std::string_view, 6> zvm_tabs = {"params",     "inputs",       "outputs",
                                                             "net_params", "extern_chans", "general"};
inline constexpr signal_page_profile zvm_pages{.tabs = zvm_tabs, .switches = {}, .makers = zvm_page_makers};

} // namespace zvm

template <>
zvm::zvm_editable& kit::family77::host_of<zvm::zvm_editable>(::device& dev);
