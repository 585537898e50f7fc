/*
 * Builds the operand lists for the trigger dialogs from a device that is being edited. Both
 * builders first turn the discrete inputs into plain channels and then add the network operands:
 * the signalling device gives a network group followed by an external group, the zvm device one
 * group at most, chosen by its connection mode. Names and flags are copied out as they stand at
 * the call, so a list has to be built again after the device changes.
 */
#include "family77/pages/trigger_operands.hpp"

#include "family77/comm_settings.hpp"
#include "family77/ext_channels.hpp"
#include "family77/pages/signal_pages.hpp"
#include "family77/pages/zvm_pages.hpp"
#include "family77/signal_enums.hpp"
#include "family77/signal_inputs.hpp"
#include "family77/signal_triggers.hpp"
#include "family77/zvm_inputs.hpp"

namespace kit::family77 {

namespace {

bool analog(chan_type t)
{
    return t.value() == extern_chan_type_definition::analog;
}

template <class Inputs>
std::vector<trigger_chan> inputs_of(Inputs const& ins)
{
    std::vector<trigger_chan> out;
    // Switched-off inputs are listed too, with their flag, so that the place in the list stays the
    // input's number.
    for (unsigned i = 0; i < ins.size(); ++i)
        out.push_back({ins[i].name(), ins[i].is_enabled(), false});
    return out;
}

} // namespace

trigger_operands signal_operands(signal_editable& host)
{
    trigger_operands ops{.inputs = inputs_of(host.inps()), .groups = {}, .active_only = L"Только активные элементы"};
    trigger_chan_group nets{.kind = algo_arg_definition::net,
                            .algo_caption = L"Сетевые",
                            .formula_caption = L"Сетевые параметры",
                            .chans = {},
                            .in_formula = true,
                            .name_of = [](unsigned n) { return net_input::name(n); }};
    for (unsigned i = 0; i < host.net_inps().size(); ++i) {
        net_input const& n = host.net_inps()[i];
        nets.chans.push_back({n.name(), n.is_enabled(), analog(n.type())});
    }
    // A channel's own type decides its set points, and only КОРБАС carries them.
    comm_settings const& gen = host.gen();
    // With another bus the external channels are still listed, but as whole terms, even where
    // kor() holds an analog type.
    bool const korbus = gen.is_korbus_bus();
    auto const bus = gen.bus().type().value();
    trigger_chan_group exts{
        .kind = algo_arg_definition::ext,
        .algo_caption = L"Внешние",
        .formula_caption = L"Внешние каналы",
        .chans = {},
        .in_formula = bus == protocol_type_definition::korbus || bus == protocol_type_definition::modbus,
        .name_of = [](unsigned n) { return ext_channel::name(n); }};
    for (unsigned i = 0; i < host.ext_chans().size(); ++i) {
        ext_channel const& c = host.ext_chans()[i];
        exts.chans.push_back({c.name(), c.is_enabled(), korbus && analog(c.kor().type())});
    }
    ops.groups = {std::move(nets), std::move(exts)};
    return ops;
}

trigger_operands zvm_operands(zvm_editable& host)
{
    trigger_operands ops{.inputs = inputs_of(host.inps()), .groups = {}, .active_only = L"Только активные каналы"};
    net_mode_definition::value_type const mode = host.gen().mode().value();
    // A unit standing alone has no network operands, so groups stays empty and the dialogs get the
    // inputs alone.
    if (mode == net_mode_definition::single)
        return ops;
    bool const master = mode == net_mode_definition::master;
    // The same entries serve both modes: a master sees them as external channels, otherwise they
    // are network parameters. name_of captures master by value, since the function outlives this
    // call.
    trigger_chan_group g{.kind = master ? unsigned(algo_arg_definition::ext) : unsigned(algo_arg_definition::net),
                         .algo_caption = master ? L"Внешние" : L"Сетевые",
                         .formula_caption = master ? L"Внешние каналы" : L"Сетевые параметры",
                         .chans = {},
                         .in_formula = true,
                         .name_of = [master](unsigned n) { return zvm_net_input::name(n, master); }};
    zvm_net_inputs const& nets = host.net_inps();
    for (unsigned i = 0; i < nets.size(); ++i)
        g.chans.push_back({nets[i].name(), nets[i].is_enabled(), !nets[i].is_dsc()});
    ops.groups.push_back(std::move(g));
    return ops;
}

} // namespace kit::family77
