#include "editors/out_algo_editor.hpp"

#include "common/window_utility.hpp"
#include "editors/channel_options.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/page_resources.hpp"
#include "editors/panel_fields.hpp"
#include "model/channel.hpp"
#include "model/control_enums.hpp"
#include "model/scale.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"

#include <algorithm>

namespace ORDIK_MODULE_NS {

namespace {

// Operands: channel + 1, network parameter k at 119 + k, block j's result at 247 + j.
constexpr int net_operand = channel::FIRST_NET + 1;
constexpr int block_operand = channel::FIRST_ALG + 1;

std::string cell(const char* attr, unsigned k)
{
    return "td[" + std::string(attr) + "='" + std::to_string(k) + "']";
}

void set_limit_checks(const hl::element& lims, unsigned mask)
{
    for (const auto& e : entries(limit_definition::all()))
        if (hl::element b = lims.find_first("[lim='" + std::to_string(unsigned(e.value)) + "']"))
            set_element_state(b, hl::STATE_CHECKED, (mask >> unsigned(e.value)) & 1u);
}

std::uint8_t get_limit_checks(const hl::element& lims)
{
    std::uint8_t mask = 0;
    for (const auto& e : entries(limit_definition::all()))
        if (hl::element b = lims.find_first("[lim='" + std::to_string(unsigned(e.value)) + "']"))
            if (b.get_state(hl::STATE_CHECKED))
                mask |= std::uint8_t(1u << unsigned(e.value));
    return mask;
}

int attr_int(const hl::element& e, int def)
{
    const hl::value v = get_value_attr(e);
    return v.is_int() ? v.get(def) : def;
}

} // namespace

void update_algo_row(const hl::element& lims, const hl::element& inv, const hl::element& arg, const hl::element& menu)
{
    const int value = attr_int(arg, 0);
    const hl::element item = menu.find_first("[value='" + std::to_string(value) + "']");
    const bool dsc = item && item.has_attribute("dsc");
    enable(lims, value != 0 && !dsc);
    enable(inv, value != 0);
}

out_algo_editor::out_algo_editor(platform::win::HWND parent, const model_device& dev, const out_algo& algo,
                                 std::wstring title)
    : dialog(parent, nullptr), dev_(dev), title_(std::move(title)), algo_(algo)
{}

bool out_algo_editor::edit()
{
    const out_algo handed = algo_;
    if (show_modal_url("res:algo_editor.html") == 1)
        return true;
    algo_ = handed;
    return false;
}

void out_algo_editor::do_init(hl::element root)
{
    if (hl::element title = root.find_first("title"))
        title.set_text(title.text() + L" \"" + title_ + L"\"");
    algos_ = root.find_first("#algos");
    algo_type_ = root.find_first("#algo_type");
    op_list_ = root.find_first("#op_list");
    copy_ = root.find_first("#copy");
    paste_ = root.find_first("#paste");
    clear_ = root.find_first("#clear");
    clear_all_ = root.find_first("#clear_all");
    fill_table();
    show_blocks();
}

hl::element out_algo_editor::row(unsigned j) const
{
    return rows_ ? rows_.child(j + 1) : hl::element();
}

void out_algo_editor::fill_table()
{
    set_enum_options(algo_type_definition::all(), algo_type_);
    op_list_.clear();
    append_none_option(op_list_);
    add_input_options(op_list_, dev_, 1, false);
    add_calc_options(op_list_, dev_, 1, false);
    add_output_options(op_list_, dev_, 1, false);
    add_extern_options(op_list_, dev_, 1, false);
    op_list_.append(hl::element::create("caption", L"Сетевые"));
    for (unsigned k = 0; k < out_algo::NET_COUNT; ++k)
        append_option(op_list_, channel::net_name(int(k)), net_operand + int(k), true, true);

    // The header row, then the template row.
    rows_ = algos_.find_first("tr").parent();
    hl::element tmpl = rows_.child(1);
    tmpl.detach();
    for (unsigned k = 0; k < 2; ++k) {
        hl::element lims = tmpl.find_first(cell("lims", k));
        lims.clear();
        for (const auto& e : entries(limit_definition::all())) {
            hl::element b = hl::element::create("button", e.record.title);
            b.set_attribute("type", L"checkbox");
            b.set_attribute("lim", std::to_wstring(unsigned(e.value)));
            lims.append(b);
        }
    }
    op_list_.append(hl::element::create("caption", L"Алгоблоки"));
    const unsigned n = algo_.size();
    for (unsigned j = 0; j < n; ++j) {
        const std::wstring name = out_algo::block::name(j, n);
        append_option(op_list_, name, block_operand + int(j), true, true);
        hl::element r = tmpl.clone();
        r.find_first("td[name]").set_text(name);
        rows_.append(r);
    }
}

void out_algo_editor::show_blocks()
{
    for (unsigned j = 0; j < algo_.size(); ++j) {
        const hl::element r = row(j);
        const out_algo::block& b = algo_[j];
        set_menu_value(r.find_first("td[type]"), hl::value(int(b.type.value())), std::nullopt);
        for (unsigned k = 0; k < 2; ++k) {
            const auto& a = b.args[k];
            const hl::element arg = r.find_first(cell("arg", k));
            const int op = int(a.channel);
            set_menu_value(arg, hl::value(op), op > 0 ? std::optional(channel(op - 1).global_name()) : std::nullopt);
            set_limit_checks(r.find_first(cell("lims", k)), a.limits);
            set_element_state(r.find_first(cell("inv", k)).find_first("button"), hl::STATE_CHECKED, a.inverted);
            update_algo_row(r.find_first(cell("lims", k)), r.find_first(cell("inv", k)), arg, op_list_);
        }
    }
}

out_algo out_algo_editor::read_blocks() const
{
    out_algo result;
    result.resize(algo_.size());
    for (unsigned j = 0; j < result.size(); ++j) {
        const hl::element r = row(j);
        if (!r)
            break;
        out_algo::block& b = result[j];
        b.type = enum_of<algo_type_definition>(unsigned(attr_int(r.find_first("td[type]"), -1)));
        for (unsigned k = 0; k < 2; ++k) {
            auto& a = b.args[k];
            a.channel = std::uint32_t(std::max(0, attr_int(r.find_first(cell("arg", k)), 0)));
            a.limits = get_limit_checks(r.find_first(cell("lims", k)));
            a.inverted = r.find_first(cell("inv", k)).find_first("button").get_state(hl::STATE_CHECKED);
        }
    }
    return result;
}

void out_algo_editor::clear_blocks()
{
    algo_.clear();
    show_blocks();
}

bool out_algo_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK && clear_all_ && target == clear_all_) {
        if (confirm(platform::win::window_of(clear_all_), L"Очистить алгоритм?"))
            clear_blocks();
        return true;
    }
    if (cmd == hl::BUTTON_STATE_CHANGED && target.has_attribute("arg")) {
        const int k = target.get_attribute_int("arg", -1);
        if (k == 0 || k == 1) {
            const hl::element r = target.parent();
            update_algo_row(r.find_first(cell("lims", unsigned(k))), r.find_first(cell("inv", unsigned(k))), target,
                            op_list_);
        }
        return true;
    }
    if (cmd == hl::MENU_ITEM_CLICK && (target == copy_ || target == paste_ || target == clear_))
        return true;
    if (cmd == hl::CONTEXT_MENU_SETUP) {
        const bool row_current = algos_ && algos_.find_first("tr:current");
        for (const hl::element& e : {copy_, paste_, clear_})
            enable(e, row_current);
    }
    // "OK" takes the rows while the page is still there.
    const bool ended = dialog::on_event(he, target, cmd, reason);
    if (ended && cmd == hl::BUTTON_CLICK && result() == 1)
        algo_ = read_blocks();
    return ended;
}

std::optional<std::string> out_algo_editor::do_load_data(hl::view&, const std::string& url)
{
    return load_page_resource(this_module(), url);
}

bool out_algo_editor::do_attach_behavior(hl::view&, hl::attach_request& r)
{
    return ORDIK_MODULE_NS::attach_behavior(r);
}

} // namespace ORDIK_MODULE_NS
