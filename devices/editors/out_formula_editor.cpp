#include "editors/out_formula_editor.hpp"

#include "common/window_utility.hpp"
#include "editors/channel_options.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/page_resources.hpp"
#include "editors/panel_fields.hpp"
#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/extern_chan.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/output.hpp"
#include "model/scale.hpp"
#include "model/scaled_input.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <stdexcept>

namespace ORDIK_MODULE_NS {

namespace {

constexpr int operands = 9; // eight set points and the channel's own state
constexpr unsigned all_limits = 0xFF;

void append_operand_option(const hl::element& list, const std::wstring& text, int value, bool active, bool checked,
                           bool normal_font)
{
    hl::element o = hl::element::create("option", text);
    o.set_attribute("value", std::to_wstring(value));
    if (active)
        o.set_attribute("active", L"");
    if (active && normal_font)
        o.set_attribute("normal_font", L"");
    hl::element(list).append(o);
    set_element_state(o, hl::STATE_CHECKED, checked);
}

void append_net_option(const hl::element& list, unsigned k, bool checked)
{
    append_operand_option(list, channel::net_name(int(k)), (channel::FIRST_NET + int(k)) * operands + 8, true, checked,
                          false);
}

std::wstring calc_name(const calc_input& c)
{
    return c.posit().empty() ? c.name() : c.name() + L" - " + c.posit();
}

bool is_discrete_extern(const extern_chan& e)
{
    return e.type().value() != 0;
}

// Every input but the analog outputs, in board order.
template <class F>
void for_each_input(const model_device& dev, F f)
{
    const input_modules& modules = dev.inps();
    for (unsigned k = 0; k < modules.size(); ++k)
        for (unsigned i = 0; i < modules[k].size(); ++i)
            if (const input* in = modules[k][i]; in && !in->is_aout())
                f(*in);
}

void check_id(int id)
{
    if (id < 0 || id >= int(out_formula::BR_LEN))
        throw std::out_of_range("Invalid index");
}

} // namespace

out_formula_editor::out_formula_editor(platform::win::HWND parent, const model_device& dev, const out_formula& formula,
                                       std::wstring title)
    : dialog(parent, nullptr), dev_(dev), title_(std::move(title)), formula_(formula)
{}

bool out_formula_editor::edit()
{
    const out_formula handed = formula_;
    if (show_modal_url("res:formula_editor.html") == 1)
        return true;
    formula_ = handed;
    return false;
}

void out_formula_editor::do_init(hl::element root)
{
    if (hl::element title = root.find_first("title"))
        title.set_text(title.text() + L" \"" + title_ + L"\"");
    chan_sel_ = root.find_first("[name='chan_sel']");
    chans_ = root.find_first("[name='chans']");
    br1_ = root.find_first("[name='br1']");
    add1_ = root.find_first("[name='add1']");
    del1_ = root.find_first("[name='del1']");
    clear_ = root.find_first("[name='clear']");
    active_only_ = root.find_first("#active_only");
    for (const hl::element& e : {chans_, br1_})
        hl::element(e).attach_event_handler(this, hl::HANDLE_MOUSE);
    set_control_value(chan_sel_, hl::value(0));
    fill_source();
    fill_bracket();
    update_buttons();
}

void out_formula_editor::add_channel_items(const hl::element& list, const std::wstring& name, int id,
                                           std::uint16_t mask, std::uint16_t inverted)
{
    check_id(id);
    const channel ch(id);
    const bool active = ch.is_enabled(dev_);
    if (mask & out_formula::STATE_BIT) {
        append_operand_option(list, name, id * operands + 8, active, inverted != 0, false);
        return;
    }
    const scaled_input* scaled = ch.scaled(dev_);
    const extern_chan* ext = ch.is_extrn() ? ch.extrn(dev_) : nullptr;
    for (const auto& e : entries(limit_definition::all())) {
        const unsigned v = unsigned(e.value);
        if (!((mask >> v) & 1u))
            continue;
        bool on = active;
        if (active && scaled)
            on = scaled->lim(limit_kind(e.value)).is_enabled();
        else if (active && ext)
            on = ext->lim(limit_kind(e.value)).is_enabled();
        append_operand_option(list, name + L" - " + e.record.title, id * operands + int(v), active,
                              (inverted >> v) & 1u, !on);
    }
}

void out_formula_editor::fill_source()
{
    chans_.clear();
    switch (int_value(chan_sel_, 0)) {
    case 0:
        for_each_input(dev_, [&](const input& in) {
            add_channel_items(chans_, in.full_name(), channel(in).number(),
                              is_dsc_input(in) ? out_formula::STATE_BIT : all_limits, 0);
        });
        break;
    case 1:
        for (unsigned n = 0; n < dev_.calcs().size(); ++n)
            add_channel_items(chans_, calc_name(dev_.calcs()[n]), channel::FIRST_CALC + int(n), all_limits, 0);
        break;
    case 2:
        for (unsigned n = 0; n < dev_.exts().size(); ++n) {
            const extern_chan& e = dev_.exts()[n];
            add_channel_items(chans_, e.full_name(), channel::FIRST_EXTRN + int(n),
                              is_discrete_extern(e) ? out_formula::STATE_BIT : all_limits, 0);
        }
        break;
    case 3:
        for (unsigned n = 0; n < dev_.outs().size(); ++n)
            add_channel_items(chans_, dev_.outs()[n].full_name(), channel::FIRST_OUT + int(n), out_formula::STATE_BIT,
                              0);
        break;
    case 4:
        for (unsigned k = 0; k < out_formula::NET_COUNT; ++k)
            append_net_option(chans_, k, false);
        break;
    default: break;
    }
    chans_.update();
}

void out_formula_editor::fill_bracket()
{
    br1_.clear();
    const auto term = [&](int id) { return formula_.get_chan(0, unsigned(id)); };
    for_each_input(dev_, [&](const input& in) {
        const int id = channel(in).number();
        if (const auto t = term(id); t.first)
            add_channel_items(br1_, in.full_name(), id, is_dsc_input(in) ? out_formula::STATE_BIT : t.first, t.second);
    });
    for (unsigned n = 0; n < dev_.calcs().size(); ++n)
        if (const auto t = term(channel::FIRST_CALC + int(n)); t.first)
            add_channel_items(br1_, calc_name(dev_.calcs()[n]), channel::FIRST_CALC + int(n), t.first, t.second);
    for (unsigned n = 0; n < dev_.exts().size(); ++n) {
        const extern_chan& e = dev_.exts()[n];
        if (const auto t = term(channel::FIRST_EXTRN + int(n)); t.first)
            add_channel_items(br1_, e.full_name(), channel::FIRST_EXTRN + int(n),
                              is_discrete_extern(e) ? out_formula::STATE_BIT : t.first, t.second);
    }
    for (unsigned n = 0; n < dev_.outs().size(); ++n)
        if (const auto t = term(channel::FIRST_OUT + int(n)); t.first)
            add_channel_items(br1_, dev_.outs()[n].full_name(), channel::FIRST_OUT + int(n), out_formula::STATE_BIT,
                              t.second);
    for (unsigned k = 0; k < out_formula::NET_COUNT; ++k)
        if (const auto t = term(channel::FIRST_NET + int(k)); t.first)
            append_net_option(br1_, k, t.second != 0);
    br1_.update();
}

void out_formula_editor::read_bracket()
{
    for (unsigned id = 0; id < formula_.size(); ++id)
        formula_.set_chan(0, id, 0, 0);
    for (const hl::element& o : br1_.find_all("option")) {
        const int v = o.get_attribute_int("value", -1);
        if (v < 0)
            continue;
        const int id = v / operands;
        const unsigned bit = 1u << unsigned(v % operands);
        check_id(id);
        const auto t = formula_.get_chan(0, unsigned(id));
        const bool inverted = o.get_state(hl::STATE_CHECKED);
        formula_.set_chan(0, unsigned(id), std::uint16_t(t.first | bit),
                          std::uint16_t(inverted ? t.second | bit : t.second & ~bit));
    }
}

bool out_formula_editor::in_bracket(const std::wstring& value) const
{
    for (const hl::element& o : br1_.find_all("option"))
        if (!o.get_state(hl::STATE_DROP_MARKER) && o.get_attribute("value") == value)
            return true;
    return false;
}

void out_formula_editor::update_buttons()
{
    const hl::element current = chans_.find_first("option:current");
    enable(add1_, chans_.find_first("option") && current && !in_bracket(current.get_attribute("value")));
    enable(del1_, bool(br1_.find_first("option:current")));
}

bool out_formula_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED) {
        if (target == chan_sel_)
            fill_source();
        if (target == chan_sel_ || target == chans_ || target == br1_) {
            update_buttons();
            return true;
        }
    }
    if (cmd == hl::BUTTON_CLICK) {
        if (target == clear_) {
            if (confirm(platform::win::window_of(clear_), L"Очистить формулу?", L"Редактирование формулы")) {
                br1_.clear();
                br1_.update();
                update_buttons();
            }
            return true;
        }
        if (target == add1_) {
            const hl::element current = chans_.find_first("option:current");
            if (current && current.get_attribute_int("value", -1) >= 0 && !in_bracket(current.get_attribute("value"))) {
                hl::element copy = current.clone();
                copy.set_state(0, hl::STATE_CURRENT | hl::STATE_CHECKED);
                br1_.append(copy);
                br1_.update();
            }
            update_buttons();
            return true;
        }
        if (target == del1_) {
            if (hl::element current = br1_.find_first("option:current"))
                current.destroy();
            br1_.update();
            update_buttons();
            return true;
        }
        if (target == active_only_) {
            chans_.set_attribute("active_only", is_checked(active_only_) ? L"true" : L"false");
            chans_.update();
            return true;
        }
    }
    // "OK" takes the formula list while the page is still there.
    const bool ended = dialog::on_event(he, target, cmd, reason);
    if (ended && cmd == hl::BUTTON_CLICK && result() == 1)
        read_bracket();
    return ended;
}

bool out_formula_editor::on_mouse(hl::element, hl::element, unsigned, hl::point, unsigned, unsigned)
{
    return false;
}

bool out_formula_editor::handle_mouse(hl::element he, hl::mouse_params& p)
{
    if (p.cmd & hl::SINKING)
        return false;
    if (p.cmd == hl::MOUSE_DCLICK && he == chans_) {
        const hl::element current = chans_.find_first("option:current");
        if (current && !in_bracket(current.get_attribute("value"))) {
            hl::element copy = current.clone();
            copy.set_state(0, hl::STATE_CURRENT | hl::STATE_CHECKED);
            const unsigned at = std::min(unsigned(current.index()), br1_.children_count());
            br1_.insert(copy, at);
            br1_.update();
        }
        update_buttons();
        return true;
    }
    if (p.cmd == (hl::MOUSE_UP | hl::DRAGGING) && he == br1_) {
        const hl::element marker = br1_.find_first("option:drop-marker");
        if (marker && p.dragging) {
            const std::wstring value = p.dragging.get_attribute("value");
            bool twice = false;
            for (const hl::element& o : br1_.find_all("option"))
                if (o != marker && o != p.dragging && o.get_attribute("value") == value)
                    twice = true;
            if (twice)
                hl::element(marker).destroy();
            else
                hl::element(marker).set_state(0, hl::STATE_CURRENT | hl::STATE_CHECKED);
        }
        update_buttons();
        return true;
    }
    return false;
}

std::optional<std::string> out_formula_editor::do_load_data(hl::view&, const std::string& url)
{
    return load_page_resource(this_module(), url);
}

bool out_formula_editor::do_attach_behavior(hl::view&, hl::attach_request& r)
{
    return ORDIK_MODULE_NS::attach_behavior(r);
}

} // namespace ORDIK_MODULE_NS
