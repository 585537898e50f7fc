/*
 * Collects what a trigger of this device may refer to: its inputs, network inputs and external
 * channels, each with a name, an enabled flag and a mark for set points. signal_operands reads the
 * device's current lists and bus type at the time of the call, so the result is a snapshot that
 * later edits do not change. operands_of does the same starting from a page's device.
 */
#include "korda77l/operands.hpp"
#include "korda77l/kit_names.hpp"

#include "family77/signal_enums.hpp"
#include "family77/signal_triggers.hpp"
#include "korda77l/comm_settings.hpp"
#include "korda77l/ext_channels.hpp"
#include "korda77l/pages.hpp"
#include "korda77l/signal_inputs.hpp"

namespace korda77l {

namespace {

bool analog(chan_type t)
{
    return t.value() == extern_chan_type_definition::analog;
}

// Discrete inputs have no set points, hence the constant false. Disabled ones are listed too with
// their flag, so a position in the result equals the input's number.
template <class Inputs>
std::vector<trigger_chan> inputs_of(Inputs const& ins)
{
    std::vector<trigger_chan> out;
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
    // Whether a network input has set points depends on its own type, whatever the bus is.
    for (unsigned i = 0; i < host.net_inps().size(); ++i) {
        net_input const& n = host.net_inps()[i];
        nets.chans.push_back({n.name(), n.is_enabled(), analog(n.type())});
    }
    // A channel's own type decides its set points, and only КОРБАС carries them.
    comm_settings const& gen = host.gen();
    // Two separate tests of the bus: korbus decides set points, while the raw type decides whether
    // the formula dialog lists the channels. On Modbus the channels are listed but none has set
    // points.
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
        // The type is looked at in the channel's КОРБАС part, which counts on that bus alone; an
        // analog type left there gives no set points once the bus is Modbus.
        exts.chans.push_back({c.name(), c.is_enabled(), korbus && analog(c.kor().type())});
    }
    ops.groups = {std::move(nets), std::move(exts)};
    return ops;
}

trigger_operands operands_of(::device& dev)
{
    return signal_operands(editable_of(dev));
}

} // namespace korda77l
