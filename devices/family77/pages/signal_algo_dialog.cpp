/*
 * Translates between the arguments of a signal_algo and the flat numeric codes the algorithm
 * dialog works with. Codes start at 1 and run through inputs, network channels, external channels
 * and block results, with 0 for no operand. Rows go out through code_of and come back through
 * argument_of, so both must rest on the same starts from first_of. The geometry is held by
 * reference and must outlive the dialog.
 */
#include "family77/pages/signal_algo_dialog.hpp"

#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "family77/signal_enums.hpp"

#include <bit>

namespace kit::family77 {

namespace {

using kind = algo_arg_definition;

// One external group is enough to make the shared codes external; without any they count as
// network ones. The answer matters only where the geometry shares the two ranges.
unsigned shared_kind(const trigger_operands& ops)
{
    for (const trigger_chan_group& g : ops.groups)
        if (g.kind == kind::ext)
            return kind::ext;
    return kind::net;
}

} // namespace

// shared_kind_ is computed from ops_, not from the moved-from parameter, so ops_ must stay
// declared before it.
signal_algo_dialog::signal_algo_dialog(platform::win::HWND parent, trigger_operands operands, const signal_algo& algo,
                                       const std::wstring& title, const trigger_geometry& g)
    : algo_dialog(parent, title), ops_(std::move(operands)), g_(g), shared_kind_(shared_kind(ops_)), algo_(algo)
{}

// With 24 inputs and 128 separate network entries, input 0 has code 1, network channel 0 code 25
// and external channel 0 code 153. Where the ranges are shared, external channel 0 has code 25
// too. Any other kind gets the start of the blocks, so code_of sorts out "none" beforehand.
std::uint32_t signal_algo_dialog::first_of(unsigned k) const
{
    switch (k) {
    case kind::input: return 1;
    case kind::net: return 1 + g_.inputs;
    case kind::ext: return 1 + g_.inputs + (g_.shared_ext ? 0 : g_.nets);
    default: return 1 + g_.bracket_len();
    }
}

std::uint32_t signal_algo_dialog::code_of(const signal_algo::argument& a) const
{
    const unsigned k = a.kind.value();
    return k == kind::none ? 0 : first_of(k) + a.number;
}

signal_algo::argument signal_algo_dialog::argument_of(std::uint32_t code) const
{
    signal_algo::argument a;
    // Tried from the highest start down, so the first start not above the code names the kind.
    // With 24 inputs, code 27 is below the blocks and becomes number 2 of the range starting at
    // 25. Code 0 is below every start and leaves the argument as constructed.
    for (unsigned k : {kind::block, kind::ext, kind::net, kind::input}) {
        // Both kinds start at the same code here, so the one not offered must be passed over or it
        // could claim the code.
        if (g_.shared_ext && (k == kind::ext || k == kind::net) && k != shared_kind_)
            continue;
        if (code >= first_of(k)) {
            a.kind = enum_of<algo_arg_definition>(k);
            a.number = code - first_of(k);
            return a;
        }
    }
    return a;
}

int signal_algo_dialog::do_first_block() const
{
    return int(first_of(kind::block));
}

// Bit k of an operand's mask is the set point of mask 1 << k.
std::vector<std::pair<unsigned, std::wstring>> signal_algo_dialog::do_limits() const
{
    std::vector<std::pair<unsigned, std::wstring>> out;
    const auto [b, e] = limit_definition::analog();
    // The dialog wants bit positions, not masks: a value of 4 becomes 2.
    for (auto p = b; p != e; ++p)
        out.emplace_back(unsigned(std::countr_zero(unsigned(p->value))), p->record.tag);
    return out;
}

// A group without channels is left out.
void signal_algo_dialog::do_fill_operands(const hl::element& menu) const
{
    if (!ops_.inputs.empty()) {
        append_group_caption(menu, L"Входы");
        for (unsigned i = 0; i < ops_.inputs.size(); ++i)
            append_option(menu, ops_.inputs[i].name, int(first_of(kind::input) + i), ops_.inputs[i].enabled, true);
    }
    for (const trigger_chan_group& g : ops_.groups) {
        if (g.chans.empty())
            continue;
        append_group_caption(menu, g.algo_caption.c_str());
        for (unsigned i = 0; i < g.chans.size(); ++i)
            append_option(menu, g.chans[i].name, int(first_of(g.kind) + i), g.chans[i].enabled, !g.chans[i].set_points);
    }
}

std::wstring signal_algo_dialog::do_operand_name(std::uint32_t value) const
{
    return argument_of(value).str(algo_.size());
}

std::vector<algo_row> signal_algo_dialog::do_rows() const
{
    return algo_rows(algo_, [this](const signal_algo::block& b, unsigned k) {
        return algo_row::operand{code_of(b.args[k]), b.args[k].limits, b.args[k].inverted};
    });
}

void signal_algo_dialog::do_take(const std::vector<algo_row>& rows)
{
    take_algo_rows(algo_, rows, [this](signal_algo::block& b, unsigned k, const algo_row::operand& o) {
        // The code carries only kind and number; limits and inversion come from the row and are
        // added before the argument is replaced whole.
        signal_algo::argument a = argument_of(o.value);
        a.limits = o.limits;
        a.inverted = o.inverted;
        b.args[k] = a;
    });
}

} // namespace kit::family77
