#pragma once
// Controllers of the КОРДА-42 family's modules that hold references no page's list offers: a
// trend on a loop out of use, a stage's map on an output out of use. Each page names its target
// in a list it fills from what is in use.
#include "kit/walk/hold_walk.hpp"

#include "family42/channel.hpp"
#include "family42/cyclogram.hpp"
#include "family42/outputs.hpp"
#include "family42/regulators.hpp"
#include "family42/trends.hpp"

#include <vector>

namespace hold_walk {

template <class Device>
std::vector<held_case<Device>> references42()
{
    using namespace ::kit::family42;
    std::vector<held_case<Device>> out;
    out.push_back({"a trend on a loop out of use",
                   [](Device& d) {
                       for (unsigned i = d.regs().size(); i-- > 0 && d.trends().size() > 0;)
                           if (!is_reg_enabled(d, i)) {
                               trend& t = d.trends()[0];
                               t.set_enabled(true);
                               t.set_chan(unsigned(channel::as_reg(i, d.profile().channels).number()));
                               return;
                           }
                   },
                   {}});
    out.push_back({"a stage map on an output out of use",
                   [](Device& d) {
                       if (!d.profile().has_cycle)
                           return;
                       auto const& outs = d.outs()[0];
                       for (unsigned j = outs.size(); j-- > 0;)
                           if (!outs[j].is_enabled()) {
                               auto& s = d.cycle()[1];
                               s.set_enabled(true);
                               s.maps()[0].set_chan(unsigned(channel::as_out(0, j, d.profile().channels).number() + 1));
                               return;
                           }
                   },
                   {}});
    return out;
}

} // namespace hold_walk
