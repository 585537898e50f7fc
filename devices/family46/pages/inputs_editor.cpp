/*
 * Moves input channels between the device model and three cooperating panels: common, discrete and
 * analog. A list key is a channel number; model_input turns it into the model's input, set_input
 * spreads that over the panels, and read_input builds a new input from them. Applying, comparing,
 * copying and pasting all rest on read_input, which reads whatever the panels show, so a key
 * passed to apply_item has to be that of the channel on show. Errors thrown while building or
 * storing an input are caught in the methods that start the work.
 */
#include "family46/pages/inputs_editor.hpp"

#include "common/error_display.hpp"
#include "editors/page_fields.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/analog_input.hpp"
#include "model/channel.hpp"
#include "platform/win/ui.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <typeinfo>

namespace kit::family46 {

namespace {

// A null unit gives null, as does one of another class, so callers can pass a lookup's result
// straight in.
const analog_input* as_analog(const unit* u)
{
    return dynamic_cast<const analog_input*>(u);
}

const discrete_input* as_discrete(const unit* u)
{
    return dynamic_cast<const discrete_input*>(u);
}

} // namespace

inputs_editor::inputs_editor(family_device& dev, const hl::element& root) : inputs_editor(dev, pages_of(dev), root)
{}

// The device and the profile are kept by reference and have to outlive the editor. A nonzero
// first_external also serves as the switch for the grouped list, in captions as well as in
// filling.
inputs_editor::inputs_editor(model_device& dev, const page_profile& pages, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      dev_(dev),
      pages_(pages),
      root_(root),
      base_(dev, root),
      discrete_(dev, root),
      analog_(dev, root)
{
    if (!pages.shows_tolerances)
        analog_.hide_tolerances();
    analog_.offer_types_below(pages.first_fixed_input_type);
    if (pages.hides_other_type_fields)
        analog_.hide_fields_of_other_types();
    if (pages.input_groups.first_external != 0)
        analog_.name_entries_by_name();
    // The analog panel's discrete part is the same fields.
    discrete_.set_own_titles(pages.discrete_titles);
}

// The pointer belongs to the model. Fetch it again after apply_item, which hands the model a newly
// built input for that channel.
input* inputs_editor::model_input(const hl::value& key) const
{
    return key.is_int() ? channel(key.get(0)).inp(dev_) : nullptr;
}

std::wstring inputs_editor::caption(const input& in) const
{
    // The grouped list names its inputs by their own names.
    const std::wstring descr = pages_.input_groups.first_external != 0 ? in.name() : in.descr(dev_.mod().is_ex());
    return in.posit().empty() ? descr : descr + L" - " + in.posit();
}

// With no input only the common panel is told, and the other two keep their old contents.
// read_input therefore asks base_ first and stops there.
void inputs_editor::set_input(const input* in)
{
    base_.show(in);
    if (!in)
        return;
    discrete_.show(as_discrete(in));
    analog_.show(as_analog(in));
}

// The panel that yields an input decides its class: analog is asked first, discrete only if that
// gives none. The common fields are applied afterwards, since both kinds share them.
std::unique_ptr<input> inputs_editor::read_input() const
{
    if (!base_.has_unit())
        return nullptr;
    std::unique_ptr<input> result = analog_.read();
    if (!result)
        result = discrete_.read();
    if (!result)
        return result;
    base_.apply(*result);
    auto* carrier = dynamic_cast<analog_input*>(result.get());
    if (discrete_input* part = carrier ? carrier->dsc() : nullptr) {
        base_.apply(*part);
        // The record gives the carried input its carrier's state, names and signalling: while the
        // carrier's are as the input shown holds them, the carried input keeps its own copies.
        const auto* held = dynamic_cast<const analog_input*>(channel(base_.channel_id()).inp(dev_));
        const discrete_input* held_part = held ? held->dsc() : nullptr;
        // If all five properties match the stored carrier, the user changed none of them and the
        // carried input gets its own values back. Say the carrier's posit is "A" and the part's
        // "C": left alone, the part keeps "C"; with the carrier edited to "B", the test fails and
        // the part takes "B".
        if (held_part && held->is_enabled() == carrier->is_enabled() && held->posit() == carrier->posit()
            && held->meas() == carrier->meas() && held->is_arch() == carrier->is_arch()
            && held->is_alarm() == carrier->is_alarm()) {
            part->set_enabled(held_part->is_enabled());
            part->set_posit(held_part->posit());
            part->assign_meas(held_part->meas());
            part->set_arch(held_part->is_arch());
            // An acknowledging input has its alarm flag set even where the stored copy had it off.
            part->set_alarm(held_part->is_alarm() || part->acknowledges());
        }
    }
    return result;
}

void inputs_editor::show_report()
{
    show_unit_report(view_, dynamic_cast<const ::device&>(dev_), dev_.inps());
}

void inputs_editor::fill_groups()
{
    const input_modules& modules = dev_.inps();
    for (unsigned k = 0; k < modules.size(); ++k) {
        const input_module& module = modules[k];
        // Starts again at the top level for each module, so button inputs don't fall into the
        // group made just before.
        hl::element list = nav_;
        if (!module.is_butt() && module.size() != 0) {
            list = hl::element::create("option");
            nav_.append(list);
            const bool ext = module.is_ext();
            // Each kind is numbered from 01. With first_external 4, module index 5 is external and
            // shows 5 - 4 + 1 = 02, while index 0 shows 01.
            list.append(hl::element::create(
                "caption", (boost::wformat(ext ? L"Внешний входной модуль %02d" : L"Входной модуль %02d")
                            % (ext ? k - pages_.input_groups.first_external + 1 : k + 1))
                               .str()));
            list.set_state(hl::STATE_COLLAPSED);
        }
        for (unsigned i = 0; i < module.size(); ++i)
            if (const input* in = module[i])
                append_option(list, caption(*in), channel(*in).number(), in->is_enabled(), false);
    }
    mark_active_groups();
}

void inputs_editor::fill_list()
{
    nav_.clear();
    if (pages_.input_groups.first_external != 0) {
        fill_groups();
        return;
    }
    const input_modules& modules = dev_.inps();
    for (unsigned k = 0; k < modules.size(); ++k)
        for (unsigned i = 0; i < modules[k].size(); ++i) {
            const input* in = modules[k][i];
            if (!in)
                continue;
            const auto* a = as_analog(in);
            // An input working as an analog output counts as active when it has a source channel;
            // its enabled flag isn't consulted.
            const bool active = in->is_aout() ? a && a->analog_out_chan() != 0 : in->is_enabled();
            append_option(nav_, caption(*in), channel(*in).number(), active, false);
        }
    analog_.fill_aout_channels();
}

bool inputs_editor::has_item(const hl::value& key)
{
    return model_input(key) != nullptr;
}

// True lets the caller go on, also when the key has no input or the panels show none. The new
// input is complete before set_inp is called, so a failure in reading the panels leaves the model
// as it was and gives false.
bool inputs_editor::apply_item(const hl::value& key)
{
    if (!model_input(key))
        return true;
    try {
        if (auto built = read_input())
            channel(key.get(0)).set_inp(dev_, std::move(built));
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

bool inputs_editor::show_item(const hl::value& key)
{
    try {
        set_input(model_input(key));
        // The groups start collapsed, so the one holding the current option is opened; otherwise
        // the selected channel would stay hidden.
        if (model_input(key))
            if (hl::element option = nav_.find_first("option:current"))
                option.parent().set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

void inputs_editor::update_item_option(const hl::value& key)
{
    if (!model_input(key) || !apply_item(key))
        return;
    // The caption comes from a fresh lookup because apply_item has just given the model another
    // input.
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']"))
        option.set_text(caption(*model_input(key)));
}

hl::value inputs_editor::record_key(const record& r)
{
    // The number is checked against this device as well, so a record whose channel has no input
    // here gives an empty key.
    if (const auto* in = dynamic_cast<const input*>(r.source()); in && (as_analog(in) || as_discrete(in)))
        if (model_input(hl::value(channel(*in).number())))
            return hl::value(channel(*in).number());
    return {};
}

hl::element inputs_editor::record_field(const record& r)
{
    if (hl::element e = base_.field_for(r))
        return e;
    if (as_analog(r.source())) {
        if (hl::element e = named_scaled_field(panel_, r))
            return e;
        // The source channel of the analog output shares its cause with Kn; its records name it.
        if (r.descr().find(std::wstring(L"\"") + aout_chan_label + L"\"") != std::wstring::npos)
            return panel_.find_first("[name='aout'] [name='chan']");
        if (hl::element e = analog_.field_for(r))
            return e;
    }
    // Analog records that found no field above end here too, since an analog input's discrete part
    // is shown in the same fields.
    return discrete_.field_for(r.cause());
}

bool inputs_editor::is_modified()
{
    const input* in = model_input(selected_key());
    if (!in)
        return false;
    try {
        const auto built = read_input();
        return built && !(*built == *in);
    } catch (const std::exception&) {
        // Panels that can't be read count as modified, so a faulty entry isn't passed over as
        // unchanged.
        return true;
    }
}

bool inputs_editor::can_copy()
{
    return model_input(selected_key()) != nullptr;
}

std::unique_ptr<unit> inputs_editor::copy()
{
    const input* in = model_input(selected_key());
    if (!in)
        return nullptr;
    try {
        auto built = read_input();
        if (built)
            built->set_num(in->mod_num(), in->num());
        // The built input is given the address of the channel it was read from.
        return built;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return nullptr;
    }
}

bool inputs_editor::can_paste(const unit& u)
{
    std::unique_ptr<input> built;
    try {
        built = read_input();
    } catch (const std::exception&) {
        return false;
    }
    if (!built)
        return false;
    const input& shown = *built;
    // The classes have to match exactly, which is what the static_casts below rely on.
    if (typeid(u) != typeid(shown))
        return false;
    if (const auto* a = as_analog(&u)) {
        const auto& b = static_cast<const analog_input&>(*built);
        // Two universal inputs fit each other even when their types differ; otherwise the types
        // have to be equal.
        return (a->is_uni() && b.is_uni()) || a->type() == b.type();
    }
    // A button's or a NAMUR input's settings fit only inputs of the same kind.
    const auto* d = as_discrete(&u);
    return d && d->dtype() == static_cast<const discrete_input&>(*built).dtype();
}

void inputs_editor::paste(const unit& u)
{
    input* target = model_input(selected_key());
    if (!target || !can_paste(u))
        return;
    try {
        // Saved first because the assignment below replaces the whole input, its address included;
        // set_num then restores it.
        const unsigned kind = target->mod_num(), number = target->num();
        if (const auto* a = as_analog(&u))
            static_cast<analog_input&>(*target) = *a;
        else if (const auto* d = as_discrete(&u))
            static_cast<discrete_input&>(*target) = *d;
        target->set_num(kind, number);
        // The panels have to show the pasted values before the next call, which applies the panels
        // to the model. In the other order the old panel contents would overwrite the paste.
        set_input(target);
        update_item_option(selected_key());
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
    }
}

} // namespace kit::family46
