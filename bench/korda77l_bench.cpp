// A whole КОРДА-77.М configuration through the simulator over korbus, its fullest document and a
// round of the tabs of its editor window (tab_switch.hpp).
#include "brief.hpp"
#include "device_bench.hpp"
#include "korda77l/pages.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"
#include "tab_switch.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

#include <boost/asio/ip/address_v4.hpp>

namespace k77l_test {
namespace {

// The model's canonical profile and the acknowledgement rows, as the module's init binds them, for
// the whole run.
kit::module_profile_guard const bound{kit::canonical_channels};
kit::family77::kvit_tables_guard const kvits_bound{::korda77l::kvits()};

// The rich configuration on 24 lamps and 24 inputs with every external channel, network input
// and IP device in use.
korda77l fullest()
{
    korda77l d = rich_config(modif_of(1, 1, 1));
    for (unsigned i = 0; i < d.ext_chans().size(); ++i) {
        auto& c = d.ext_chans()[i];
        c.set_enabled(true);
        c.set_rs(true);
        c.set_devnum(i % 31);
        c.kor().set_devpos(1 + i);
        c.kor().set_type(family77::extern_chan_type_definition::value_type(i % 3));
    }
    for (unsigned i = 0; i < d.net_inps().size(); ++i) {
        d.net_inps()[i].set_enabled(true);
        d.net_inps()[i].set_type(family77::extern_chan_type_definition::value_type(i % 3));
    }
    ::korda77l::link_list links = d.gen().links();
    for (unsigned i = 0; i < ::korda77l::link_list::MAX_LINKS; ++i) {
        links[i].set_ip(boost::asio::ip::make_address_v4("10.0.1." + std::to_string(i + 1)));
        links[i].set_addr(i + 1);
    }
    d.gen().set_links(links);
    return d;
}

bool same_in_controller(korda77l const& a, korda77l const& b)
{
    if (a.raw_mod() != b.raw_mod() || !a.gen().same_in_controller(b.gen()) || !(a.ext_chans() == b.ext_chans())
        || a.inps().size() != b.inps().size() || a.outs().size() != b.outs().size())
        return false;
    for (unsigned i = 0; i < a.inps().size(); ++i)
        if (!(a.inps()[i] == b.inps()[i]))
            return false;
    for (unsigned i = 0; i < a.net_inps().size(); ++i)
        if (!(a.net_inps()[i] == b.net_inps()[i]))
            return false;
    for (unsigned i = 0; i < a.outs().size(); ++i)
        if (!(a.outs()[i] == b.outs()[i]))
            return false;
    return true;
}

void korda77l_write_and_read(benchmark::State& state)
{
    device_bench::write_and_read(state, rich_config(), same_in_controller);
}

BENCHMARK(korda77l_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda77l_save(benchmark::State& state)
{
    device_bench::save(state, fullest());
}

BENCHMARK(korda77l_save)->Unit(benchmark::kMillisecond);

void korda77l_load(benchmark::State& state)
{
    device_bench::load(state, fullest());
}

BENCHMARK(korda77l_load)->Unit(benchmark::kMillisecond);

void korda77l_tab_switch(benchmark::State& state)
{
    korda77l d = fullest();
    auto ed = d.make_editor(nullptr);
    time_tab_switches(state, *static_cast<platform::win::window*>(ed->hwnd())->document(),
                      ::korda77l::page_tabs.size());
}

BENCHMARK(korda77l_tab_switch)->Iterations(brief::iterations(500))->Unit(benchmark::kMillisecond);

} // namespace
} // namespace k77l_test

BENCHMARK_MAIN();
