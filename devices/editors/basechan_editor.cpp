/*
 * Moves the common fields of an input channel between the page and the model. show copies an input
 * into the controls and remembers two things: the channel number and the spelling of its unit.
 * apply later fills another input object from the controls and relies on both, so it belongs after
 * a show with a real input.
 */
#include "editors/basechan_editor.hpp"

#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/input.hpp"
#include "widgets/number_field.hpp"

namespace kit {

basechan_editor::basechan_editor(model_device& dev, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      dev_(dev),
      unit_(root),
      root_(root),
      pos_(root.find_first("[name='pos']")),
      meas_(root.find_first("[name='meas']")),
      arch_(root.find_first("[name='arch']")),
      alarm_(root.find_first("[name='alarm']"))
{
    alarm_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    meas_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    pos_.set_attribute("title", L"Задает наименование канала.\n\rДо 16 символов");
    meas_.set_attribute("title", L"Определяет единицу измерения канала.");
    arch_.set_attribute("title", L"Включает или отключает занесение в архив\n\rсобытий, произошедших по каналу");
    alarm_.set_attribute("title",
                         L"Определяет, отключена ли сигнали\u00ADзация при сраба\u00ADтывании\n\rканала. При "
                         L"установленном флаге становится недоступным:\n\rфлаг «Самоотключение от опроса»");
}

// The elements hold a plain pointer to this handler, so both attachments made in the constructor
// end here, before the object is gone.
basechan_editor::~basechan_editor()
{
    meas_.detach_event_handler(this);
    alarm_.detach_event_handler(this);
}

void basechan_editor::show(const input* in)
{
    unit_.set_unit(in);
    // With no input only the unit editor and the channel number are reset; the other controls keep
    // their last contents, and apply returns early.
    if (!in) {
        channel_ = -1;
        return;
    }
    channel_ = channel(*in).number();
    unit_.set_enabled(in->is_enabled(), !in->is_aout());
    set_control_value(pos_, hl::value(in->posit()));
    fill_meas_options(meas_, dev_);
    shown_meas_ = in->meas();
    set_caption(meas_, shown_meas_);
    set_checked(arch_, in->is_arch());
    set_checked(alarm_, in->is_alarm());
}

void basechan_editor::apply(input& in) const
{
    if (!has_unit())
        return;
    in.set_enabled(unit_.is_enabled());
    in.set_posit(field_text(pos_));
    // A unit left as shown, or typed or chosen in letters the controller holds alike, keeps the
    // shown letters; another takes the controller's.
    if (const std::wstring meas = get_meas_caption(meas_); held_alike(meas, shown_meas_))
        in.assign_meas(shown_meas_);
    else
        in.set_meas(meas);
    in.set_arch(is_checked(arch_));
    in.set_alarm(is_checked(alarm_));
    // The channel is looked up again by number, not through a kept pointer. An input gives module
    // and number, a calculated channel its number alone; if neither is found, the numbering of in
    // stays untouched.
    if (const input* shown = channel(channel_).inp(dev_))
        in.set_num(shown->mod_num(), shown->num());
    else if (const calc_input* calc = channel(channel_).calc(dev_))
        in.set_num(calc->num());
}

hl::element basechan_editor::field_for(const unit::validator::record& r) const
{
    return r.cause() == 255 ? pos_ : hl::element();
}

bool basechan_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    // The limit of six characters is set anew after a choice from the list. Returning false leaves
    // the event to other handlers.
    if (cmd == hl::SELECT_SELECTION_CHANGED && target == meas_)
        set_maxlength(meas_, 6);
    return false;
}

} // namespace kit
