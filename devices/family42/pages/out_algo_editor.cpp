/*
 * Connects the algorithm dialog to an output's algorithm: do_rows() turns its blocks into the
 * dialog's rows, do_fill_operands() offers the channels, and do_take() writes the rows back into
 * the blocks.
 */
#include "family42/pages/out_algo_editor.hpp"

#include "editors/channel_options.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/profile.hpp"
#include "model/limits42.hpp"
#include "family42/pages/channel_options.hpp"
#include "model/control_enums.hpp"

namespace kit::family42 {

out_algo_editor::out_algo_editor(platform::win::HWND parent, const device_model& dev, const out_algo& algo,
                                 std::wstring name)
    : channel_algo_dialog(parent, std::move(name)), dev_(dev), algo_(algo)
{}

std::vector<algo_row> out_algo_editor::do_rows() const
{
    return algo_rows(algo_, [](const out_algo::block& b, unsigned k) {
        // do_take() undoes this field by field, code, mask and negation, so the two must change
        // together.
        return algo_row::operand{std::uint32_t(b.ops[k].code), b.ops[k].mask, b.ops[k].negated};
    });
}

void out_algo_editor::do_fill_operands(const hl::element& menu) const
{
    add_input_options(menu, dev_, 1);
    add_calc_options(menu, dev_, 1);
    add_output_options(1, {}, menu, dev_);
    if (dev_.timer_count() > 0)
        add_timer_options(menu, dev_);
    append_group_caption(menu, L"Сетевые");
    // The network channels run from NETS up to ALGS, and n counts from the first of them. The
    // option's value is the channel number plus one, the same shift the 1 asks for above.
    for (unsigned n = 0; n < channel::ALGS - channel::NETS; ++n)
        append_option(menu, channel::net_name(n), channel::as_net(n, dev_.profile().channels).number() + 1, true, true);
}

void out_algo_editor::do_take(const std::vector<algo_row>& rows)
{
    take_algo_rows(algo_, rows, [](out_algo::block& b, unsigned k, const algo_row::operand& o) {
        b.ops[k] = {int(o.value), o.limits, o.inverted};
    });
}

} // namespace kit::family42
