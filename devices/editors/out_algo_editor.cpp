/*
 * Turns an output algorithm into the rows of the dialog and edited rows back into the algorithm.
 * The do_rows method unpacks the blocks, do_take writes rows into the dialog's own copy, and
 * algo() exposes that copy. Operand values count channels from one, so menu filling adds 1 to a
 * channel number and do_operand_name takes it off again.
 */
#include "editors/out_algo_editor.hpp"

#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "model/channel.hpp"
#include "model/control_enums.hpp"
#include "model/scale.hpp"

namespace kit {

// The algorithm is copied, so the caller's stays as it was; the device is held by reference and
// must outlive the dialog.
out_algo_editor::out_algo_editor(platform::win::HWND parent, const model_device& dev, const out_algo& algo,
                                 std::wstring title)
    : algo_dialog(parent, std::move(title)), dev_(dev), algo_(algo)
{}

std::vector<algo_row> out_algo_editor::do_rows() const
{
    return algo_rows(algo_, [](const out_algo::block& b, unsigned k) {
        return algo_row::operand{b.args[k].channel, b.args[k].limits, b.args[k].inverted};
    });
}

void out_algo_editor::do_fill_operands(const hl::element& menu) const
{
    add_input_options(menu, dev_, 1, false);
    // A module without calculated channels lists no group for them.
    if (has_calc_channels())
        add_calc_options(menu, dev_, 1, false);
    add_output_options(menu, dev_, 1, false);
    add_extern_options(menu, dev_, 1, false);
    hl::element(menu).append(hl::element::create("caption", L"Сетевые"));
    // Network parameter k is the operand after its channel number.
    for (unsigned k = 0; k < out_algo::NET_COUNT; ++k)
        append_option(menu, channel::net_name(int(k)), channel::as_net(int(k)).number() + 1, true, true);
}

int out_algo_editor::do_first_block() const
{
    return channel::as_alg(0).number() + 1;
}

std::vector<std::pair<unsigned, std::wstring>> out_algo_editor::do_limits() const
{
    return set_points_of(limit_definition::all());
}

std::wstring out_algo_editor::do_operand_name(std::uint32_t value) const
{
    // Undoes the shift of one: operand value 5 names channel 4.
    return channel(int(value - 1)).global_name();
}

void out_algo_editor::do_take(const std::vector<algo_row>& rows)
{
    take_algo_rows(algo_, rows, [](out_algo::block& b, unsigned k, const algo_row::operand& o) {
        b.args[k] = {o.value, o.limits, o.inverted};
    });
}

} // namespace kit
