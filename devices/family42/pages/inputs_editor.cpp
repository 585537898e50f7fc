/*
 * Lists the inputs of the device's boards and edits the selected one through a common, a discrete
 * and an analog panel. set_input() fills the panels, read_input() builds a new input from them,
 * and apply_item() puts that input into the model in place of the old one. The panels do not
 * change the model's input directly, so is_modified() compares a freshly built input with it. The
 * kind of place the panels were filled for is remembered, because the boards may change under the
 * page.
 */
#include "family42/pages/inputs_editor.hpp"

#include "common/device.hpp"
#include "editors/page_fields.hpp"
#include "family42/analog_input.hpp"
#include "family42/device_model.hpp"
#include "family42/input_module.hpp"

#include <typeinfo>

namespace kit::family42 {

namespace {

bool is_aout_kind(const input& in)
{
    const auto* a = dynamic_cast<const analog_input*>(&in);
    return a && a->type().value() == analog_input_definition::aout;
}

int key_of(const input& in)
{
    return int(in.index());
}

} // namespace

inputs_editor::inputs_editor(::device& dev, const hl::element& root)
    : inputs_editor(dev, root, input_page_host_of(model_of(dev)))
{}

inputs_editor::inputs_editor(::device& dev, const hl::element& root, std::unique_ptr<input_page_host> host)
    : list_editor(root, ".expl", ".view"),
      dev_(dev),
      host_(std::move(host)),
      root_(root),
      base_(*host_, root),
      discrete_(root),
      analog_(*host_, root)
{}

inputs_editor::~inputs_editor() = default;

input* inputs_editor::model_input(const hl::value& key) const
{
    // A key that is no integer, or whose input is gone, gives null, and the callers take that as
    // nothing to do.
    return key.is_int() ? host_->input_at(key.get(-1)) : nullptr;
}

void inputs_editor::show_report()
{
    show_unit_report(view_, dev_, host_->boards().inps());
}

void inputs_editor::fill_list()
{
    hl::element(nav_).clear();
    const input_modules& mods = host_->boards().inps();
    const input* aout = nullptr;
    // Looks for the analog output from the first place of each board, not from start_idx(), so it
    // heads the list even when it lies before the part that is listed.
    for (unsigned m = 0; m < mods.size() && !aout && host_->aout_first(); ++m)
        for (unsigned i = 0; i < mods[m].size() && !aout; ++i)
            if (is_aout_kind(mods[m][i]))
                aout = &mods[m][i];
    if (aout)
        append_option(nav_, aout->descr(), key_of(*aout), true, false);
    // A fixed board without its own board shows its last inputs alone.
    for (unsigned m = 0; m < mods.size(); ++m)
        for (unsigned i = mods[m].start_idx(); i < mods[m].size(); ++i) {
            const input& in = mods[m][i];
            // An output already put at the head is left out here, otherwise it would appear twice.
            if (!in.is_fake() && !(aout && is_aout_kind(in)))
                append_option(nav_, in.descr(), key_of(in), in.is_enabled(), false);
        }
}

bool inputs_editor::has_item(const hl::value& key)
{
    return model_input(key) != nullptr;
}

inputs_editor::place_kind inputs_editor::place_of(const input& in)
{
    const auto* a = dynamic_cast<const analog_input*>(&in);
    if (!a)
        return {};
    // A universal place accepts different kinds, so its kind is recorded as -1: changing the type
    // of such an input keeps the place equal. A fixed place records its type, and a contact input
    // gives the default, not analog with kind -1.
    return {true, a->is_uni(), a->is_uni() ? -1 : int(a->type().value())};
}

void inputs_editor::set_input(const input* in)
{
    shown_place_.reset();
    if (in)
        shown_place_ = place_of(*in);
    base_.show(in);
    if (!in)
        return;
    // At least one of the two casts gives null, which tells that panel that the input is not of
    // its sort.
    discrete_.show(dynamic_cast<const discrete_input*>(in));
    analog_.show(dynamic_cast<const analog_input*>(in));
}

bool inputs_editor::show_item(const hl::value& key)
{
    return run_or_show([&] {
        set_input(model_input(key));
        // Released only after the panels have moved to another input, since until then they may
        // still be showing the pasted one.
        pasted_.reset();
    });
}

std::unique_ptr<input> inputs_editor::read_input() const
{
    if (!base_.has_unit())
        return nullptr;
    std::unique_ptr<input> out;
    // The analog panel is asked first, and the discrete one only when it gives nothing. The common
    // settings go both to the analog input and to the contact input it emulates, if it has one.
    if (auto a = analog_.read()) {
        if (a->dsc())
            base_.apply(*a->dsc());
        base_.apply(*a);
        // An analog output shows «Активен» greyed and ticked: its own flag stays the model's.
        if (const analog_input* m = analog_.input(); m && a->is_out_channel())
            a->set_enabled(m->enabled_flag());
        return a;
    }
    out = discrete_.read();
    if (out)
        base_.apply(*out);
    return out;
}

bool inputs_editor::apply_item(const hl::value& key)
{
    const input* m = model_input(key);
    if (!m)
        return true;
    // A modification read from the controller puts its boards into the device at once: the input
    // now at the place shown may be another board's, and the panels filled for the one it replaced
    // are not given to it. They show it instead.
    if (shown_place_ != place_of(*m)) {
        set_input(m);
        pasted_.reset();
        return true;
    }
    return run_or_show([&] {
        // The new input is complete before the model is touched, so a failure while reading the
        // panels leaves the old one in place.
        if (auto built = read_input())
            host_->set_input(key.get(0), std::move(built));
    });
}

void inputs_editor::update_item_option(const hl::value& key)
{
    const input* m = model_input(key);
    if (!m)
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']")) {
        option.set_text(m->descr());
        // The attribute works by being there: an empty string sets it, and null removes it for a
        // disabled input.
        option.set_attribute("active", m->is_enabled() ? L"" : nullptr);
    }
}

hl::value inputs_editor::record_key(const record& r)
{
    const auto* in = dynamic_cast<const input*>(r.source());
    if (!in || !(dynamic_cast<const analog_input*>(in) || dynamic_cast<const discrete_input*>(in)))
        return {};
    return hl::value(key_of(*in));
}

hl::element inputs_editor::record_field(const record& r)
{
    // The panel of the record's own sort is tried first, and a cause it has no field for falls to
    // the common panel.
    if (hl::element f = dynamic_cast<const analog_input*>(r.source()) ? analog_.field_for(r.cause())
                                                                      : discrete_.field_for(r.cause()))
        return f;
    return base_.field_for(r.cause());
}

bool inputs_editor::is_modified()
{
    const input* m = model_input(selected_key());
    const auto p = read_input();
    // Compared as the model's input keeps it: the page's copy has no place on its board, so it
    // would leave out what the place decides (the LED).
    return m && p && !(*m == *p);
}

bool inputs_editor::can_copy()
{
    return model_input(selected_key()) != nullptr;
}

std::unique_ptr<unit> inputs_editor::copy()
{
    const input* m = model_input(selected_key());
    auto p = read_input();
    if (!m || !p)
        return nullptr;
    // The input built from the panels has no place, so the copy is given the module and number of
    // the selected one.
    p->set_num(m->mod_num(), m->num());
    return p;
}

bool inputs_editor::can_paste(const unit& u)
{
    const auto p = read_input();
    if (!p)
        return false;
    const input& shown = *p;
    // Compares the actual classes, so contact settings never go to an analog input or the reverse.
    // The static_cast below relies on it.
    if (typeid(u) != typeid(shown))
        return false;
    if (const auto* a = dynamic_cast<const analog_input*>(&u)) {
        const auto& target = static_cast<const analog_input&>(*p);
        if (a->is_uni() && target.is_uni())
            return !(target.mod_num() == 0 && target.num() == 4 && a->type().value() == analog_input_definition::cur);
        // Unless both are universal, the types must match.
        return a->type() == target.type();
    }
    return dynamic_cast<const discrete_input*>(&u) != nullptr;
}

void inputs_editor::paste(const unit& u)
{
    const input* m = model_input(selected_key());
    if (!m)
        return;
    std::unique_ptr<input> shown;
    if (const auto* a = dynamic_cast<const analog_input*>(&u); a && dynamic_cast<const analog_input*>(m)) {
        // Takes the pasted settings and keeps its place and, for an output kind, its kind.
        auto copy = std::make_unique<analog_input>(static_cast<const analog_input&>(*m));
        *copy = *a;
        shown = std::move(copy);
        shown->set_num(m->mod_num(), m->num());
    } else if (const auto* d = dynamic_cast<const discrete_input*>(&u); d && dynamic_cast<const discrete_input*>(m)) {
        shown = std::make_unique<discrete_input>(*d);
        shown->set_num(m->mod_num(), m->num());
    }
    // Still empty when the pasted unit and the selected input are not of the same sort; the panels
    // then stay as they are.
    if (!shown)
        return;
    set_input(shown.get());
    // set_input() has recorded the place of the pasted input. The selected input's place must
    // stand instead, or apply_item() could see a difference and refill the panels from the model,
    // dropping the paste.
    shown_place_ = place_of(*m);
    // The previous pasted input is freed here, after the panels have left it.
    pasted_ = std::move(shown);
}

} // namespace kit::family42
