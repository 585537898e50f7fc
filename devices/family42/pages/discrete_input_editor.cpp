/*
 * Shows a contact input in its fieldset and builds a new one from the fields. show() records in
 * shown_ whether there is an input, and read() returns nothing without one. The chosen button and
 * the unit's enabled box together decide which fields are greyed, so a change of either runs
 * enable_by_role again.
 */
#include "family42/pages/discrete_input_editor.hpp"

#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/input.hpp"
#include "widgets/number_field.hpp"

namespace kit::family42 {

namespace {

// Choices of butt_ from this value up are buttons; 0 to 3 leave the alarm fields available.
constexpr int first_button = 4;

// The control may hand back a boolean, a string or a number. Of the strings only "true" counts,
// which is the form show() writes; a number counts when it is not 0.
bool value_is_true(const hl::element& e)
{
    const hl::value v = control_value(e);
    return v.is_bool() ? v.get(false) : (v.is_string() ? v.to_string() == L"true" : v.get(0) != 0);
}

} // namespace

discrete_input_editor::discrete_input_editor(const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      discr_(root.find_first("[name='discr']")),
      type_(root.find_first("[name='type']")),
      nz_(root.find_first("[name='nz']")),
      limit_val_(root.find_first("[name='limit_val']")),
      moto_(root.find_first("[name='moto']")),
      butt_(root.find_first("[name='butt']")),
      dsc_(root.find_first("[name='dsc']")),
      is_analog_out_(root.find_first("[name='is_analog_out']")),
      alarm_field_(root.find_first("[name='alarm_field']")),
      eu_(root.find_first("[name='eu']")),
      unit_(root.find_first("[name='unit']")),
      active_(unit_.find_first("[name='enabled']"))
{
    butt_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // Above the box, so that the panel is enabled again before the fields are set.
    unit_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

discrete_input_editor::~discrete_input_editor()
{
    unit_.detach_event_handler(this);
    butt_.detach_event_handler(this);
}

// The type is fixed for a contact input, so it is set to -1 and greyed. Without an input the old
// field values remain, hidden, and read() ignores them.
void discrete_input_editor::show(const discrete_input* in)
{
    shown_ = in != nullptr;
    show_block(discr_, shown_);
    show_block(dsc_, false);
    if (in) {
        set_control_value(type_, hl::value(-1));
        enable(type_, false);
        hl::element(type_).set_attribute("enabled", L"false");
        set_control_value(nz_, hl::value(in->is_nz() ? L"true" : L"false"));
        set_control_value(limit_val_, hl::value(in->limit_val()));
        set_checked(moto_, in->is_moto());
        set_kept_choice(butt_, int(in->butt()));
    }
    update_states();
}

std::unique_ptr<discrete_input> discrete_input_editor::read() const
{
    if (!shown_)
        return nullptr;
    auto in = std::make_unique<discrete_input>();
    in->set_nz(value_is_true(nz_));
    in->set_moto(is_checked(moto_));
    // A choice that is missing or negative is stored as 0.
    in->set_butt(unsigned(std::max(0, int_value(butt_, 0))));
    in->set_limit_val(field_text(limit_val_));
    return in;
}

void discrete_input_editor::update_states()
{
    enable_by_role();
    show_block(is_analog_out_, false);
}

// With the input switched on, choice 3 enables the fields and choice 4 greys them.
void discrete_input_editor::enable_by_role()
{
    // An input switched off keeps every field greyed, as the unit panel left them.
    const bool alarms = int_value(butt_, 0) < first_button && is_checked(active_);
    for (const auto& e : {alarm_field_, limit_val_, moto_, eu_})
        enable(e, alarms);
}

hl::element discrete_input_editor::field_for(int cause) const
{
    switch (cause) {
    case 1: return moto_;
    case discrete_input::BUTT_CAUSE: return butt_;
    default: return {};
    }
}

bool discrete_input_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    // The fieldset can be hidden while shown_ is still true, so the click on the enabled box also
    // checks the display style. The result is always false, which leaves the event to other
    // handlers.
    if (cmd == hl::SELECT_SELECTION_CHANGED && target == butt_)
        update_states();
    else if (cmd == hl::BUTTON_CLICK && target == active_ && shown_ && discr_.get_style_attribute("display") != L"none")
        enable_by_role();
    return false;
}

} // namespace kit::family42
