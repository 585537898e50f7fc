#pragma once
// A compact КОРДА-53 configuration with every interface-group kind and every calculated channel and
// output in use, and switching between the tabs of its editor window (tab_switch.hpp), eleven unless
// the layout has more.

#include "platform/win/window.hpp"
#include "tab_switch.hpp"

template <class Device>
Device fill_compact53(Device dev)
{
    dev.ifaces().trend_screens.resize(16);
    dev.ifaces().bar_screens.resize(16);
    dev.ifaces().analog_screens.resize(8);
    for (unsigned i = 0; i < dev.calcs().size(); ++i)
        dev.calcs()[i].set_enabled(true);
    for (unsigned m = 0; m < dev.outs().size(); ++m)
        for (unsigned i = 0; i < dev.outs()[m].size(); ++i)
            dev.outs()[m][i].set_enabled(true);
    return dev;
}

template <class Device>
void time_compact53_tabs(benchmark::State& state, Device dev, std::size_t tabs = 11)
{
    dev = fill_compact53(std::move(dev));
    auto ed = dev.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(), tabs);
}
