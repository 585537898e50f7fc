#include "family53/pages/out_algo_editor.hpp"

#include "editors/page_fields.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/scaled_input.hpp"
#include "model/control_enums.hpp"

namespace kit::family53 {

out_algo_editor::out_algo_editor(platform::win::HWND parent, const family_device& dev, const out_algo& algo,
                                 std::wstring title)
    : algo_dialog(parent, std::move(title)), dev_(dev), algo_(algo)
{}

std::vector<algo_row> out_algo_editor::do_rows() const
{
    std::vector<algo_row> rows(algo_.size());
    for (unsigned j = 0; j < algo_.size(); ++j) {
        rows[j].type = unsigned(algo_[j].type.value());
        for (unsigned k = 0; k < 2; ++k) {
            const auto& a = algo_[j].args[k];
            rows[j].args[k] = {a.value, a.limits, a.negated};
        }
    }
    return rows;
}

void out_algo_editor::do_fill_operands(const hl::element& menu) const
{
    add_input_options(menu, dev_, 1, false);
    add_calc_options(menu, dev_, 1, false);
    add_output_options(menu, dev_, 1, false);
    add_extern_options(menu, dev_, 1, false);
    add_timer_options(menu, dev_);
    // Network parameters take the external channels' place on a box or slave controller; some
    // controllers offer them always.
    const family_profile& p = dev_.profile();
    if (!p.pages.algo_nets && (!p.net_operands || !dev_.can_nets()))
        return;
    hl::element(menu).append(hl::element::create("caption", L"Сетевые"));
    for (unsigned n = 0; n < dev_.profile().codes.nets.count; ++n) {
        const channel ch = channel::as_net(n);
        append_option(menu, ch.global_name(), ch.number() + 1, true, true);
    }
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
    return channel(int(value - 1)).global_name();
}

std::optional<std::wstring> out_algo_editor::do_no_operand_caption() const
{
    if (dev_.profile().pages.algo_none_as_zero)
        return std::wstring(L"0");
    return std::nullopt;
}

void out_algo_editor::do_take(const std::vector<algo_row>& rows)
{
    for (unsigned j = 0; j < algo_.size() && j < rows.size(); ++j) {
        out_algo::block& b = algo_[j];
        b.type = enum_of<algo_type_definition>(rows[j].type);
        for (unsigned k = 0; k < 2; ++k)
            b.args[k] = {rows[j].args[k].value, rows[j].args[k].limits, rows[j].args[k].inverted};
    }
}

} // namespace kit::family53
