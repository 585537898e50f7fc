#include "family42/pages/out_algo_editor.hpp"

#include "editors/channel_options.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "family42/channel.hpp"
#include "family42/limits.hpp"
#include "family42/pages/channel_options.hpp"
#include "model/control_enums.hpp"

namespace kit::family42 {

out_algo_editor::out_algo_editor(platform::win::HWND parent, const device_model& dev, const out_algo& algo,
                                 std::wstring name)
    : algo_dialog(parent, std::move(name)), dev_(dev), algo_(algo)
{}

std::vector<algo_row> out_algo_editor::do_rows() const
{
    std::vector<algo_row> rows(algo_.size());
    for (unsigned j = 0; j < algo_.size(); ++j) {
        rows[j].type = unsigned(algo_[j].type.value());
        for (unsigned k = 0; k < 2; ++k) {
            const auto& op = algo_[j].ops[k];
            rows[j].args[k] = {std::uint32_t(op.code), op.mask, op.negated};
        }
    }
    return rows;
}

void out_algo_editor::do_fill_operands(const hl::element& menu) const
{
    add_input_options(menu, dev_, 1);
    add_calc_options(menu, dev_, 1);
    add_output_options(1, {}, menu, dev_);
    append_group_caption(menu, L"Сетевые");
    for (unsigned n = 0; n < channel::ALGS - channel::NETS; ++n)
        append_option(menu, channel::net_name(n), channel::as_net(n).number() + 1, true, true);
}

int out_algo_editor::do_first_block() const
{
    return channel::as_alg(0).number() + 1;
}

std::vector<std::pair<unsigned, std::wstring>> out_algo_editor::do_limits() const
{
    std::vector<std::pair<unsigned, std::wstring>> out;
    for (const auto& e : entries(limit_definition::alarms()))
        out.emplace_back(unsigned(e.value), limit_definition::str(unsigned(e.value)));
    return out;
}

std::wstring out_algo_editor::do_operand_name(std::uint32_t value) const
{
    return channel(int(value) - 1).global_name();
}

void out_algo_editor::do_take(const std::vector<algo_row>& rows)
{
    for (unsigned j = 0; j < algo_.size() && j < rows.size(); ++j) {
        out_algo::block& b = algo_[j];
        b.type = enum_of<algo_type_definition>(rows[j].type);
        for (unsigned k = 0; k < 2; ++k)
            b.ops[k] = {int(rows[j].args[k].value), rows[j].args[k].limits, rows[j].args[k].inverted};
    }
}

} // namespace kit::family42
