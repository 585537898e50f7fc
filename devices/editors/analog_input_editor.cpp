/*
 * Loads an analog input from the model into the page's fields, keeps dependent fields consistent
 * during editing, and builds a new input from them. show() remembers the channel number and fills
 * the controls; on_event() reacts to a click or selection and mostly ends in update_states(),
 * which greys or hides fields by what the controls now hold. read() clones the model's input for
 * that channel and overwrites the clone, leaving the original as it was. Inputs working as analog
 * outputs take a shorter path through show() and read(). The nested scale, discrete and
 * coefficient editors hold parts of the same input, so show() must load them before read() uses
 * them.
 */
#include "editors/analog_input_editor.hpp"

#include "common/error_display.hpp"
#include "editors/channel_options.hpp"
#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "model/analog_input.hpp"
#include "model/channel.hpp"
#include "model/model_device.hpp"
#include "model/modif.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

using type = analog_input_definition;

// The kinds whose document keeps a square scale.
bool scales(int t)
{
    return t == type::cur || t == type::vlt || t == type::pn;
}

// Options live in the popup child of a drop-down select. An element without such a child is
// returned itself, so a caller can clear and fill the result either way.
hl::element popup_of(const hl::element& e)
{
    for (unsigned i = 0, n = e.children_count(); i < n; ++i)
        if (hl::element c = e.child(i); c.get_element_type() == "popup")
            return c;
    return e;
}

} // namespace

// Members are initialised in the order the class declares them, so analog_ and aout_ must stay
// declared ahead of the fields looked up inside them. The scale editor works on the same analog
// block as this editor.
analog_input_editor::analog_input_editor(model_device& dev, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      dev_(dev),
      discrete_(dev, root),
      scaled_(root.find_first("[name='analog']")),
      coeff_(platform::win::window_of(root)),
      analog_(root.find_first("[name='analog']")),
      discr_(root.find_first("[name='discr']")),
      nav_(root.find_first(".nav")),
      enabled_(root.find_first("[name='enabled']")),
      type_(root.find_first("[name='type']")),
      dsc_(root.find_first("[name='dsc']")),
      oversize_low_(analog_.find_first("[name='oversize_low']")),
      oversize_high_(analog_.find_first("[name='oversize_high']")),
      oversize_set_(analog_.find_first("[name='oversize_set']")),
      calibr_(analog_.find_first("[name='calibr']")),
      break_(analog_.find_first("[name='break']")),
      m_(analog_.find_first("[name='m']")),
      n_(analog_.find_first("[name='n']")),
      square_(analog_.find_first("[name='square']")),
      calc_coeffs_(analog_.find_first("#calc_coeffs")),
      filter_(analog_.find_first("[name='filter']")),
      filter_time_(analog_.find_first("[name='filter_time']")),
      hyster_(analog_.find_first("[name='hyster']")),
      hyster_value_(analog_.find_first("[name='hyster_value']")),
      sc_lim_out_(analog_.find_first("[name='sc_lim_out']")),
      precision_(analog_.find_first("[name='precision']")),
      aout_(root.find_first("[name='aout']")),
      chan_(aout_.find_first("[name='chan']")),
      km_(aout_.find_first("[name='Km']")),
      kn_(aout_.find_first("[name='Kn']")),
      sensitive_(aout_.find_first("[name='sensitive']")),
      leak_(aout_.find_first("[name='leak']")),
      inp_set_(root.find_first("[name='inp_set']")),
      ebl_div_(root.find_first("[name='ebl_div']"))
{
    // The precision list does not depend on the sensor type, so it is filled once here; show() and
    // a change of type only select a value in it.
    if (precision_)
        set_enum_options(precision_definition::all(), precision_);
    // These are the controls whose change affects other fields or the navigation list. The
    // remaining fields are simply read when read() runs.
    for (auto e : {enabled_, type_, calibr_, dsc_, filter_, square_, hyster_, calc_coeffs_, chan_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const auto& e : {oversize_high_, oversize_low_, m_, n_, km_, kn_, filter_time_, hyster_value_, sensitive_})
        if (e)
            attach_input_behavior(e);
    set_titles();
}

// The elements hold a pointer to this handler, so it must be taken off them before the object
// goes. The list has to name the same controls as the attaching loop in the constructor; one added
// only there would keep calling a destroyed editor.
analog_input_editor::~analog_input_editor()
{
    for (auto e : {chan_, calc_coeffs_, hyster_, square_, filter_, dsc_, calibr_, type_, enabled_})
        e.detach_event_handler(this);
}

void analog_input_editor::set_titles()
{
    kit::set_titles({
        {type_, L"Определяет вид канала."},
        {calibr_, L"Определяет тип и шкалу датчика,\n\rподключенного к каналу"},
        {precision_, L"Определяет точность отображения значения переменной"},
        {break_,
         L"Включает или выключает автоматическое определение \n\rКонтроллером обрыва линии датчика "
         L"и\n\rнедостоверного значения"},
        {m_, L"Поправочный коэффициент m — см. формулу (1)"},
        {n_, L"Поправочный коэффициент n — см. формулу (1)"},
        {calc_coeffs_, L"Открывает окно «Расчет коэффициентов»"},
        {square_,
         L"Определяет, используется ли квадратичная шкала,\n\rесли используется, то коэффициент "
         L"масштабирования\n\rm будет равен нулю, а задается только поправка n,\n\rопределяемая по "
         L"формуле (2). Доступен только для\n\rтоковых каналов"},
        {filter_,
         L"Определяет, будет ли усредняться значение\n\rвходного канала. Если флаг снят,\n\rто "
         L"становится недоступным поле «Время» "},
        {filter_time_, L"Задает время, в течение которого будет\n\rпроисходить усреднение значения"},
        {hyster_,
         L"Определяет тип используемого гистерезиса: ручной или стандартный.\n\r(Стандартный "
         L"гистерезис: температурные каналы — 1° С, токовые, напряжения и пневматические — 1% от "
         L"размера шкалы.)"},
        {hyster_value_, L"Задает процент от размера шкалы для ручного гистерезиса"},
        {oversize_low_,
         L"Задает «допуск» для нижнего предела\n\rшкалы — обеспечивают совместимость с "
         L"новыми\n\rдатчиками. Доступно только для\n\rтоковых каналов с градуировкой 4—20 "
         L"мА.\n\rОт 0 до 1,5 мА; шаг — 0,1 мА"},
        {oversize_high_,
         L"Задает «допуск» для верхнего предела\n\rшкалы — обеспечивают совместимость с "
         L"новыми\n\rдатчиками.\n\rДоступно только для токовых каналов с градуировкой 4—20 мА."},
        {sc_lim_out_, L"Определяет значение канала при выходе значения канала за пределы шкалы"},
        {chan_,
         L"Задает аналоговый входной, внешний или расчетный канал для \n\rлинейного масштабирования его "
         L"значения в шкалу токового и/или \n\rпневматического выходного канала"},
        {km_, L"Задает поправочный коэффициент m, см. пояснения после таблицы"},
        {kn_, L"Задает поправочный коэффициент n, см. пояснения после таблицы"},
        {sensitive_, L"Задает минимально допустимую вели\u00ADчину изме\u00ADнения значения аналогового выхода"},
        {leak_, L"Определяет, будут ли отслеживаться утечки в выходной линии"},
    });
}

// The input is looked up again by channel number on each call instead of being kept as a pointer,
// so an input replaced in the model is picked up. The result is null while no analog input is
// shown (channel_ is -1) and when the channel now holds an input of another kind.
const analog_input* analog_input_editor::shown_input() const
{
    return channel_ < 0 ? nullptr : dynamic_cast<const analog_input*>(channel(channel_).inp(dev_));
}

// The three-wire and four-wire resistance types share one list, though the input stores a separate
// calibration for each. The result tells the caller whether there is a list to select from.
bool analog_input_editor::fill_calibrations(int t)
{
    switch (t) {
    case type::tp: set_enum_options(tp_calibr_definition::all(), calibr_); return true;
    case type::tr3:
    case type::tr4: set_enum_options(tr_calibr_definition::all(), calibr_); return true;
    case type::cur: set_enum_options(curr_calibr_definition::all(), calibr_); return true;
    case type::vlt: set_enum_options(volt_calibr_definition::all(), calibr_); return true;
    case type::pn: set_enum_options(pn_calibr_definition::all(), calibr_); return true;
    default: {
        // A type without calibrations offers none, rather than those of the input shown before.
        auto none = tp_calibr_definition::all();
        // Ending the range where it begins gives an empty table of the right type, which clears
        // the options; the selected value is then reset separately.
        none.second = none.first;
        set_enum_options(none, calibr_);
        set_control_value(calibr_, hl::value());
        return false;
    }
    }
}

// With null or an input of another kind, channel_ becomes -1, which turns update_states() and
// read() into no-ops until an analog input is shown again.
void analog_input_editor::show(const input* shown)
{
    const auto* in = dynamic_cast<const analog_input*>(shown);
    channel_ = in ? channel(*in).number() : -1;
    if (!in) {
        show_block(analog_, false);
        return;
    }
    const bool aout = in->is_aout();
    // An analog output shows only its source channel and coefficients.
    show_block(analog_, !aout);
    show_block(aout_, aout);
    show_block(inp_set_, !aout);
    show_block(ebl_div_, !aout);
    if (aout) {
        // A source the list leaves out (one of another kind or out of use) is shown by its name and kept.
        const unsigned source = in->analog_out_chan();
        // The source is stored as channel code + 1, with 0 for none: a stored 5 names channel 4,
        // and a stored 0 shows "нет". The subtraction is therefore done only for a nonzero source.
        set_select_value(chan_, int(source), source ? channel(int(source - 1)).global_name() : std::wstring(L"нет"));
        show_real(km_, float(in->m()));
        show_real(kn_, float(in->n()));
        if (sensitive_)
            show_real(sensitive_, in->analog_out_sens());
        set_checked(leak_, in->analog_out_leak());
        // The output path ends here, so update_states() is not run for it and the leak rule has to
        // be applied separately.
        show_leak_rule();
        return;
    }
    scaled_.show(in);
    const int t = int(in->type().value());
    // The options must be in place before a value is selected among them. A pneumatic input has a
    // list but no case in the inner switch, so its entry 0 is selected.
    if (fill_calibrations(t)) {
        int c = 0;
        switch (t) {
        case type::tp: c = int(in->tp_calibr().value()); break;
        case type::tr3: c = int(in->tr3_calibr().value()); break;
        case type::tr4: c = int(in->tr4_calibr().value()); break;
        case type::cur: c = int(in->curr_calibr().value()); break;
        case type::vlt: c = int(in->volt_calibr().value()); break;
        default: break;
        }
        set_control_value(calibr_, hl::value(c));
    }
    set_checked(break_, in->is_break());
    show_real(m_, float(in->m()));
    show_real(n_, float(in->n()));
    // Loading the coefficient editor here also gives it this input's two points. read() copies the
    // points from it even if the dialog was never opened, so without this call they would come
    // from the input shown before.
    coeff_.load(*in, t == type::cur);
    set_checked(filter_, in->filter() != 0);
    // A stored filter of 0 means averaging is off. The box is then clear while the field shows 1,
    // a usable time if the box is ticked; read() still returns 0 as long as it stays clear.
    set_control_value(filter_time_, hl::value(int(std::max(in->filter(), 1u))));
    set_checked(hyster_, in->hyster());
    show_real(hyster_value_, in->hyster_value());
    show_real(oversize_low_, in->oversize().low());
    show_real(oversize_high_, in->oversize().high());
    set_checked(square_, in->is_square());
    set_control_value(sc_lim_out_, hl::value(int(in->sc_lim_out())));
    set_control_value(precision_, hl::value(int(in->precision().value())));
    // An input without a discrete part shows a default one, so the discrete fields do not keep the
    // values of the input shown before.
    const discrete_input no_part(0);
    discrete_.show(in->dsc() ? in->dsc() : &no_part);
    show_block(dsc_, true);
    set_checked(dsc_, in->dsc() != nullptr);
    // A controller without intrinsically safe variants lists every type.
    if (dev_.profile().plain_modif)
        set_enum_options(type::all(), type_);
    else if (dev_.mod().is_ex())
        set_enum_options(type::all_ex(), type_);
    else
        set_enum_options(type::all_no_ex(), type_);
    set_control_value(type_, hl::value(t));
    // on_event() needs the type being left as the key for its precision, and by the time the event
    // arrives the control already holds the new one.
    type_shown_ = t;
    // This comes last because it works from the controls, the type and check boxes above all, and
    // not from the model's values.
    update_states();
}

void analog_input_editor::hide_tolerances()
{
    show_block(oversize_set_, false);
}

// The check appears from the profile's aout_full_from version on, that version included. Pages
// without the field are left alone.
void analog_input_editor::show_leak_rule()
{
    if (!leak_)
        return;
    const bool shown = !(dev_.mod().ver() < dev_.profile().aout_full_from);
    show_block(leak_, shown);
    // Its row goes with it and keeps its own layout when shown.
    hl::element(leak_.parent()).set_style_attribute("display", shown ? nullptr : L"none");
}

// The states follow what the controls hold now, including edits not yet applied; the model is
// asked only for what the page cannot change, such as whether the input is universal.
void analog_input_editor::update_states()
{
    const analog_input* in = shown_input();
    if (!in)
        return;
    const int t = int_value(type_, -1);
    const bool emulating = t == type::cur && is_checked(dsc_);
    // Voltage is not offered on an intrinsically safe controller. The loop further down may
    // disable the same option again when the family's limit reaches it, so that loop has to come
    // after this line.
    enable_option(type_, false, type::vlt, !dev_.mod().is_ex());
    show_block(dsc_, !hides_other_types_ || t == type::cur);
    // While a current input emulates a discrete one its type is locked, since the emulation exists
    // for the current type only; the box must be cleared before another type can be chosen.
    enable(type_, is_checked(enabled_) && in->is_uni() && !emulating);
    type_.set_attribute("enabled", in->is_uni() ? L"true" : L"false");
    // The options from the limit up to namur are disabled, which relies on the order of the type
    // values. Taking the smaller of the limit and pn means offer_types_below() can withdraw more
    // types but cannot bring back the pneumatic and discrete ones.
    for (int v = std::min(first_fixed_type_, int(type::pn)); v <= int(type::namur); ++v)
        enable_option(type_, false, v, false);
    enable(oversize_set_, t == type::cur && int_value(calibr_, -1) == curr_calibr_definition::m4_20);
    enable(dsc_, t == type::cur);
    // The discrete block takes the place of the analog one, so exactly one of the two is shown.
    show_block(discr_, emulating);
    show_block(analog_, !emulating);
    enable(filter_time_, is_checked(filter_));
    const bool scalable = scales(t);
    enable(square_, scalable);
    if (hides_other_types_) {
        show_block(oversize_set_, t == type::cur);
        show_block(square_, scalable);
    }
    // With the square scale in use the coefficient m does not apply and is greyed; n stays
    // editable. A ticked box counts only for a type that has such a scale.
    enable(m_, !(scalable && is_checked(square_)));
    enable(hyster_value_, is_checked(hyster_));
    // The caption of the current list entry is made from the page as edited, by building a whole
    // input with read(). With a position text it becomes the name, " - " and the position; without
    // one, the name alone.
    if (hl::element option = nav_.find_first("option:current")) {
        try {
            if (const auto built = read()) {
                const std::wstring name = own_names_ ? built->name() : built->descr(dev_.mod().is_ex());
                option.set_text(built->posit().empty() ? name : name + L" - " + built->posit());
            }
        } catch (const std::exception&) {
            // A page the model refuses keeps its caption until it is applied.
        }
    }
    // Break detection belongs to thermocouples and resistance sensors, and its caption differs
    // between them.
    show_block(break_, t == type::tp || t == type::tr3 || t == type::tr4);
    if (break_)
        break_.set_text(t == type::tp ? L"Определение обрыва линии" : L"Фиксировать обрыв при больших скачках");
}

std::unique_ptr<input> analog_input_editor::read() const
{
    const analog_input* in = shown_input();
    if (!in)
        return nullptr;
    // Starting from a clone keeps whatever the page has no field for. The cast holds because the
    // source is already known to be an analog input.
    auto copy = in->clone();
    auto& result = static_cast<analog_input&>(*copy);
    result.set_num(in->mod_num(), in->num());
    if (in->is_aout()) {
        result.set_analog_out_chan(unsigned(std::max(0, get_int_value(chan_))));
        result.set_m(read_whole(km_));
        result.set_n(read_whole(kn_));
        if (sensitive_)
            result.set_analog_out_sens(read_real(sensitive_));
        if (leak_)
            result.set_analog_out_leak(is_checked(leak_));
        return copy;
    }
    const int t = int_value(type_, -1);
    // Only a universal input takes its type from the page; the type of another input stays as
    // cloned.
    if (in->is_uni())
        result.set_type(analog_type(t));
    scaled_.apply(result);
    const int c = int_value(calibr_, -1);
    switch (t) {
    case type::tp: result.set_tp_calibr(tagged_enum<tp_calibr_definition>(c)); break;
    case type::tr3: result.set_tr3_calibr(tagged_enum<tr_calibr_definition>(c)); break;
    case type::tr4: result.set_tr4_calibr(tagged_enum<tr_calibr_definition>(c)); break;
    case type::cur: result.set_curr_calibr(tagged_enum<curr_calibr_definition>(c)); break;
    case type::vlt: result.set_volt_calibr(tagged_enum<volt_calibr_definition>(c)); break;
    // Types without a case, the pneumatic one among them, keep the calibration of the clone.
    default: break;
    }
    result.set_break(is_checked(break_));
    result.set_m(read_whole(m_));
    result.set_n(read_whole(n_));
    // The check box and the time share one stored number, so a clear box gives 0 whatever the time
    // says. A ticked box with time 0 also gives 0 and will show as clear next time; negative times
    // are raised to 0.
    result.set_filter(is_checked(filter_) ? unsigned(std::max(0, int_value(filter_time_, 0))) : 0u);
    result.set_hyster(is_checked(hyster_));
    result.set_hyster_value(hyster_step(read_real(hyster_value_)));
    // A tolerance typed is taken at the tenth the record keeps; one left as shown stays as it is.
    const auto tolerance = [](float typed, real shown) { return real(typed) == shown ? typed : hyster_step(typed); };
    result.set_oversize(scale(tolerance(read_real(oversize_low_), in->oversize().low()),
                              tolerance(read_real(oversize_high_), in->oversize().high())));
    result.set_square(is_checked(square_));
    result.set_sc_lim_out(unsigned(std::max(0, int_value(sc_lim_out_, 0))));
    result.set_precision(tagged_enum<precision_definition>(int_value(precision_, -1)));
    // The discrete part is kept only for a current input with the box ticked. If the type is
    // changed while the box remains ticked, the new input gets none.
    result.set_dsc(t == type::cur && is_checked(dsc_) ? discrete_.read() : nullptr);
    for (unsigned i = 0; i < 2; ++i)
        result.set_coeff_point(i, coeff_.points()[i]);
    return copy;
}

// The list offers no source, analog inputs, calculated channels and enabled analog external
// channels, in that order. Refilling does not select anything; show() sets the source and can
// display one that is absent from the list.
void analog_input_editor::fill_aout_channels()
{
    hl::element list = popup_of(chan_);
    if (!list)
        return;
    list.clear();
    append_none_option(list);
    add_input_options(list, dev_, 1, false, is_analog_input);
    add_calc_options(list, dev_, 1, false);
    add_extern_options(list, dev_, 1, false, is_enabled_analog_extern);
}

// The scale editor is asked first, then the causes whose numbers depend on the device profile,
// then the fixed ones. Profile numbers are known only at run time and so cannot be case labels.
// The first match wins: a profile giving the filter cause 12 would lead to the filter time, not to
// m.
hl::element analog_input_editor::field_for(const unit::validator::record& r) const
{
    if (hl::element e = scaled_.field_for(r.cause()))
        return e;
    const channel_causes& causes = dev_.profile().chan_causes;
    const int c = r.cause();
    if (c == 4)
        return hyster_value_;
    if (c == causes.filter)
        return filter_time_;
    if (c == causes.oversize_low)
        return oversize_low_;
    if (c == causes.oversize_high)
        return oversize_high_;
    switch (c) {
    case 12: return m_;
    case 13: return n_;
    case 14: return km_;
    case 15: return kn_;
    default: return {};
    }
}

// The dialog starts from the page as typed, not from the model, so unsaved changes of type or
// scale count in the calculation. Fields the model refuses make read() throw; the error is shown
// and the dialog does not open. On cancel m and n stay as they were.
void analog_input_editor::edit_coefficients()
{
    try {
        const auto built = read();
        if (!built)
            return;
        const auto& in = static_cast<const analog_input&>(*built);
        coeff_.load(in, in.type().value() == type::cur);
        if (coeff_.edit()) {
            show_real(m_, float(coeff_.m()));
            show_real(n_, float(coeff_.n()));
        }
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(calc_coeffs_), e);
    }
}

// Both the type and the calibration controls must already hold their new values when this is
// called. Any other combination sets both tolerances to 0, so that read() does not carry them over
// into a range that has none.
void analog_input_editor::drop_margins_off_4_20()
{
    if (int_value(type_, -1) == type::cur && int_value(calibr_, -1) == curr_calibr_definition::m4_20)
        return;
    show_real(oversize_low_, 0.f);
    show_real(oversize_high_, 0.f);
}

// update_states() only greys or hides the box, and read() takes its tick regardless, so the tick
// itself has to be cleared.
void analog_input_editor::drop_square_off_scales()
{
    if (!scales(int_value(type_, -1)))
        set_checked(square_, false);
}

// Returning true marks the event as handled; false lets it travel on to other handlers.
bool analog_input_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK) {
        if (target == enabled_) {
            // The box's own panel acts on the click too.
            update_states();
            return false;
        }
        if (target == dsc_ || target == filter_ || target == square_ || target == hyster_) {
            update_states();
            return true;
        }
        if (target == calc_coeffs_) {
            edit_coefficients();
            return true;
        }
        return false;
    }
    if (cmd != hl::SELECT_SELECTION_CHANGED)
        return false;
    if (target == calibr_) {
        drop_margins_off_4_20();
        update_states();
        return true;
    }
    if (target == type_) {
        const analog_input* in = shown_input();
        if (!in)
            return false;
        const int t = int_value(type_, -1);
        // The precision the type left is kept for it; a type chosen back takes back its own, another
        // its type's default.
        precisions_[{channel_, type_shown_}] = int_value(precision_, -1);
        // This must follow the saving of the precision above, which still needs the type being
        // left as its key.
        type_shown_ = t;
        const bool listed = t >= type::tp && t <= type::vlt && fill_calibrations(t);
        // For example, a current input with precision 1 is switched to a thermocouple: 1 is stored
        // under the current type, and the thermocouple, having no entry yet, gets 2. Switching
        // back finds the stored 1 and uses it instead of the default 0. Entries are keyed by
        // channel too, so inputs do not share them.
        if (const auto kept = precisions_.find({channel_, t}); kept != precisions_.end())
            set_control_value(precision_, hl::value(kept->second));
        else if (listed)
            set_control_value(precision_, hl::value(t == type::cur || t == type::vlt ? 0 : 2));
        // A type chosen back takes back the calibration the input keeps for it.
        set_control_value(calibr_, hl::value(t >= 0 ? int(in->calibr_for(analog_type(unsigned(t)))) : 0));
        // The order matters: the tolerances are judged by the calibration just selected, and
        // update_states() must see the final calibration and square box, since it also rebuilds
        // the list caption from them.
        drop_margins_off_4_20();
        drop_square_off_scales();
        update_states();
        return true;
    }
    if (target == chan_) {
        hl::element option = nav_.find_first("option:current");
        if (!option)
            return false;
        // The list entry is marked active as soon as a source is picked, before anything is
        // applied. An empty string sets the attribute and null removes it: option 3 marks the
        // entry, option 0 (no source) clears the mark.
        option.set_attribute("active", get_int_value(chan_) > 0 ? L"" : nullptr);
        return true;
    }
    return false;
}

} // namespace kit
