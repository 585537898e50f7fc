/*
 * Moves one analog input between the device model and the controls of its page. show() stores the
 * channel's code and fills the controls, and input() looks the model's object up again by that
 * code whenever it is needed, so no pointer to it is held between calls. read() copies that object
 * and overlays the controls, leaving the model untouched. update_states() derives from the
 * controls what is visible and enabled, and on_event() runs it after a change. Until show() has
 * been given an input, the code is -1 and both read() and update_states() do nothing.
 */
#include "family53/pages/analog_input_editor.hpp"

#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/input_modules.hpp"
#include "family53/pages/input_options.hpp"
#include "model/analog_input.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <cmath>

namespace kit::family53 {

namespace {

using input_type = analog_input_definition;

} // namespace

// Members are initialised in the order the header declares them, so analog_ is found before the
// fields looked up inside it, and oversize_set_ before its unit caption. scaled_ comes before
// analog_ and therefore searches the root for the same block itself.
analog_input_editor::analog_input_editor(family_device& dev, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      dev_(dev),
      discrete_(dev, root),
      scaled_(root.find_first("[name='analog']"), family_scale_titles()),
      nav_(root.find_first(".nav")),
      analog_(root.find_first("[name='analog']")),
      discr_(root.find_first("[name='discr']")),
      enabled_(root.find_first("[name='enabled']")),
      type_(root.find_first("[name='type']")),
      dsc_(root.find_first("[name='dsc']")),
      oversize_low_(analog_.find_first("[name='oversize_low']")),
      oversize_high_(analog_.find_first("[name='oversize_high']")),
      oversize_set_(analog_.find_first("[name='oversize_set']")),
      oversize_unit_(oversize_set_.find_first("legend span")),
      calibr_(analog_.find_first("[name='calibr']")),
      calibr_block_(analog_.find_first("[name='calibr_block']")),
      adc_(analog_.find_first("[name='adc']")),
      adc_block_(analog_.find_first("[name='adc_block']")),
      break_(analog_.find_first("[name='break']")),
      m_(analog_.find_first("[name='m']")),
      n_(analog_.find_first("[name='n']")),
      square_(analog_.find_first("[name='square']")),
      filter_(analog_.find_first("[name='filter']")),
      filter_time_(analog_.find_first("[name='filter_time']")),
      hyster_(analog_.find_first("[name='hyster']")),
      hyster_value_(analog_.find_first("[name='hyster_value']"))
{
    // The family's own captions of the statistics kinds.
    set_enum_options(stat_definition::all(), analog_.find_first("[name='stat']"));
    // These are the controls whose change affects other controls. The destructor has to detach the
    // same set.
    for (auto e : {enabled_, type_, calibr_, dsc_, filter_, square_, hyster_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // The fields typed into get the input behavior only. They raise no update here, so the list
    // caption follows their values at the next update_states().
    for (const auto& e : {oversize_high_, oversize_low_, m_, n_, filter_time_, hyster_value_})
        attach_input_behavior(e);
    set_titles();
}

analog_input_editor::~analog_input_editor()
{
    // The elements belong to the page, which may outlast this editor. A handler left attached
    // would be called through a dangling pointer.
    for (auto e : {hyster_, square_, filter_, dsc_, calibr_, type_, enabled_})
        e.detach_event_handler(this);
}

void analog_input_editor::set_titles()
{
    kit::set_titles({
        {type_, L"Определяет вид канала. Доступен для\n\rредактирования только у универсальных каналов"},
        {calibr_, L"Определяет тип и шкалу датчика,\n\rподключенного к каналу"},
        {adc_, L"Определяет дискретность\n\rопроса канала"},
        {adc_block_, L"Определяет дискретность опроса канала"},
        {break_,
         L"Включает или выключает автоматическое определение \n\rКонтроллером обрыва линии датчика и\n\r"
         L"недостоверного значения"},
        {m_, L"Поправочный коэффициент m — см. формулу (1) в РЭ книга 3, часть 12"},
        {n_, L"Поправочный коэффициент n — см. формулу (1) в РЭ книга 3, часть 12"},
        {square_,
         L"Определяет, используется ли квадратичная шкала,\n\rесли используется, то коэффициент "
         L"масштабирования\n\rm будет равен нулю, а задается только поправка n,\n\rопределяемая по формуле (2) в "
         L"РЭ книга 3, часть 12.\n\r Доступен только для токовых и пневматических каналов"},
        {filter_,
         L"Определяет, будет ли усредняться значение\n\rвходного канала. Если флаг снят,\n\rто становится "
         L"недоступным поле «Время» "},
        {filter_time_, L"Задает время, в течение которого будет\n\rпроисходить усреднение значения"},
        {hyster_, L"Определяет, будет ли использоваться стандартный \n\rили пользовательский гистерезис."},
        {hyster_value_, L"Задает значение\n\rпользовательского гистерезиса"},
        {oversize_low_,
         L"Задает «допуск» для нижнего предела\n\rшкалы — обеспечивают совместимость с новыми\n\rдатчиками. "
         L"Доступно только для\n\rтоковых каналов с градуировкой 4—20 мА.\n\rОт 0 до 1,5 мА; шаг — 0,1 мА"},
        {oversize_high_,
         L"Задает «допуск» для верхнего предела\n\rшкалы — обеспечивают совместимость с новыми\n\rдатчиками.\n\r"
         L"Доступно только для токовых каналов с градуировкой 4—20 мА."},
    });
}

// The cast also gives null when the channel's input is of another class or there is none, so
// callers have to test the result even after a channel was shown.
const analog_input* analog_input_editor::input() const
{
    return code_ < 0 ? nullptr : dynamic_cast<const analog_input*>(channel(code_).inp(dev_));
}

// Replaces the options of the calibration list with those of the kind; tr3 and tr4 share one
// table. For an unlisted kind the list keeps its former options, and the false result tells show()
// not to select anything in it.
bool analog_input_editor::fill_calibrations(int t)
{
    switch (t) {
    case input_type::tp: set_enum_options(tp_calibr_definition::all(), calibr_); return true;
    case input_type::tr3:
    case input_type::tr4: set_enum_options(tr_calibr_definition::all(), calibr_); return true;
    case input_type::cur: set_enum_options(curr_calibr_definition::all(), calibr_); return true;
    case input_type::pn: set_enum_options(::kit::pn_calibr_definition::all(), calibr_); return true;
    case input_type::vlt: set_enum_options(volt_calibr_definition::all(), calibr_); return true;
    default: return false;
    }
}

void analog_input_editor::show(const analog_input* in)
{
    // Set before anything else because update_states(), at the end, finds the input through this
    // code. With no input it becomes -1, which makes input() return null.
    code_ = in ? channel(*in).number() : -1;
    scaled_.show_values(in ? std::optional<scale_values>(scale_values_of(*in)) : std::nullopt);
    show_block(analog_, in != nullptr);
    if (!in)
        return;
    // The options go in before the code is selected, because the code counts only within the list
    // of its own kind. Each kind has its own calibration in the model, hence the second switch; pn
    // is not in it and selects code 0.
    const int t = int(in->type().value());
    if (fill_calibrations(t)) {
        int c = 0;
        switch (t) {
        case input_type::tp: c = int(in->tp_calibr().value()); break;
        case input_type::tr3: c = int(in->tr3_calibr().value()); break;
        case input_type::tr4: c = int(in->tr4_calibr().value()); break;
        case input_type::cur: c = int(in->curr_calibr().value()); break;
        case input_type::vlt: c = int(in->volt_calibr().value()); break;
        default: break;
        }
        set_control_value(calibr_, hl::value(c));
    }
    // The record's fourth period, which the list does not offer, is kept while its input is shown.
    show_kept_choice(adc_, int(in->adc()));
    set_checked(break_, in->is_break());
    show_real(m_, float(in->m()));
    show_real(n_, float(in->n()));
    // A filter time of 0 means that filtering is off. The time field then shows 1, the least it is
    // given here, while read() stores 0 again as long as the box is clear. A time of 5 shows a set
    // box and 5.
    set_checked(filter_, in->filter() != 0);
    set_control_value(filter_time_, hl::value(int(std::max(in->filter(), 1u))));
    set_checked(hyster_, in->hyster());
    show_real(hyster_value_, in->hyster_value());
    show_real(oversize_low_, in->oversize().low());
    show_real(oversize_high_, in->oversize().high());
    set_checked(square_, in->is_square());
    // An input without a discrete part fills the discrete block from a default one, so values of
    // the channel shown before do not linger there and get taken over when the switch is set.
    const discrete_input no_part;
    discrete_.show(in->dsc() ? in->dsc() : &no_part);
    show_block(dsc_, true);
    set_checked(dsc_, in->dsc() != nullptr);
    set_control_value(type_, hl::value(t));
    // Must stay last: it reads the kind, the calibration and the check boxes from the controls
    // just filled.
    update_states();
}

std::unique_ptr<analog_input> analog_input_editor::read() const
{
    const analog_input* in = input();
    if (!in)
        return nullptr;
    // Starting from a copy keeps whatever the page has no control for.
    auto result = std::make_unique<analog_input>(*in);
    // The kind is settled before the calibration, since the switch below picks the setter by the
    // result's type. An input that is not universal keeps its own kind whatever the list says.
    const int t = int_value(type_, -1);
    if (in->is_uni())
        result->set_type(analog_input_kind(t));
    result->set_num(in->mod_num(), in->num());
    apply_scale_values(scaled_.read_values(), *result);
    const int c = int_value(calibr_, -1);
    switch (result->type().value()) {
    case input_type::tp: result->set_tp_calibr(tagged_enum<tp_calibr_definition>(c)); break;
    case input_type::tr3: result->set_tr3_calibr(tagged_enum<tr_calibr_definition>(c)); break;
    case input_type::tr4: result->set_tr4_calibr(tagged_enum<tr_calibr_definition>(c)); break;
    case input_type::cur: result->set_curr_calibr(tagged_enum<curr_calibr_definition>(c)); break;
    case input_type::vlt: result->set_volt_calibr(tagged_enum<volt_calibr_definition>(c)); break;
    default: break;
    }
    // The lower bound comes before the conversion to unsigned, where -1 would turn into a huge
    // period.
    result->set_adc(unsigned(std::max(0, int_value(adc_, 0))));
    result->set_break(is_checked(break_));
    result->set_m(read_whole(m_));
    result->set_n(read_whole(n_));
    result->set_filter(is_checked(filter_) ? unsigned(std::max(0, int_value(filter_time_, 0))) : 0u);
    result->set_hyster(is_checked(hyster_));
    result->set_hyster_value(read_real(hyster_value_));
    result->set_oversize(scale(read_real(oversize_low_), read_real(oversize_high_)));
    result->set_square(is_checked(square_));
    // Only a cur input with the switch set carries a discrete part. Otherwise the null pointer
    // passed on below removes the part that came with the copy. A new part is given the module and
    // input numbers of the channel it belongs to.
    std::unique_ptr<discrete_input> part;
    if (result->type().value() == input_type::cur && is_checked(dsc_)) {
        part = discrete_.read();
        if (part)
            part->set_num(in->mod_num(), in->num());
    }
    result->set_dsc(std::move(part));
    return result;
}

hl::element analog_input_editor::field_for(int cause) const
{
    // The scale part is asked first, so a cause it recognises wins over the numbers listed below.
    if (hl::element e = scaled_.field_for(cause))
        return e;
    switch (cause) {
    case 8: return m_;
    case 9: return n_;
    case 10: return filter_time_;
    case 11: return oversize_low_;
    case 12: return oversize_high_;
    case 13: return hyster_value_;
    case analog_input::ADC_CAUSE: return adc_;
    default: return {};
    }
}

void analog_input_editor::update_states()
{
    const analog_input* in = input();
    if (!in)
        return;
    // The kind is taken from the list and not from the model, so the page follows a choice that
    // has not been applied yet.
    const int t = int_value(type_, -1);
    const bool emulated = t == input_type::cur && is_checked(dsc_);
    const bool modbus = in->modbus() != nullptr;
    // An input with a Modbus source shows neither the discrete switch nor the calibration and ADC
    // blocks, and its tolerance is labelled in percent instead of milliamperes.
    for (const auto& e : {dsc_, calibr_block_, adc_block_})
        show_block(e, !modbus);
    enable(adc_block_, t != input_type::pn);
    if (oversize_unit_)
        oversize_unit_.set_text(modbus ? L"%" : L"мА");
    // The attribute depends on the input alone, whereas the control is also disabled while the
    // channel is switched off or works as a discrete one.
    type_.set_attribute("enabled", in->is_uni() ? L"true" : L"false");
    enable(type_, is_checked(enabled_) && in->is_uni() && !emulated);
    // An internal cur9n board offers vlt and refuses tp, tr3 and tr4; with other modules it is the
    // reverse. The remaining kinds are left as they are.
    const input_module& module = dev_.inps()[in->mod_num()];
    const bool tn_board = module.is_int() && module.int_type().value() == input_module_definition::cur9n;
    for (int v : {int(input_type::tp), int(input_type::tr3), int(input_type::tr4)})
        enable_option(type_, false, v, !tn_board);
    enable_option(type_, false, input_type::vlt, tn_board);
    enable(calibr_, in->type().value() != input_type::pn);
    // The tolerances are shown for cur inputs only, and can be edited only with the 4-20 mA range.
    if (t == input_type::cur) {
        show_block(oversize_set_, true);
        enable(oversize_set_,
               tagged_enum<curr_calibr_definition>(int_value(calibr_, -1)).value() == curr_calibr_definition::m4_20);
    } else {
        show_block(oversize_set_, false);
    }
    enable(dsc_, t == input_type::cur);
    // The discrete and analog blocks replace each other, so exactly one of them is visible.
    show_block(discr_, emulated);
    show_block(analog_, !emulated);
    enable(filter_time_, is_checked(filter_));
    enable(square_, t == input_type::cur || t == input_type::pn || t == input_type::vlt);
    // With the square-root scale on, a cur or pn input is corrected by n alone.
    enable(m_, !((t == input_type::cur || t == input_type::pn) && is_checked(square_)));
    enable(hyster_value_, is_checked(hyster_));
    // The caption is made from a freshly read copy, so the channel list describes the settings on
    // the page before they reach the model. The copy is dropped afterwards.
    if (hl::element option = nav_.find_first("option:current")) {
        try {
            if (const auto built = read())
                option.set_text(built->descr(unsigned(module.int_type().value())));
        } catch (const std::exception&) {
            // A kind the model refuses keeps the caption until the page is applied.
        }
    }
}

// Judges by the controls, so it has to run after the kind and the calibration have been selected.
// With margins of 0,5 and 1 on a 4-20 mA input, choosing another range puts 0 in both fields, and
// read() then builds a tolerance of 0 to 0.
void analog_input_editor::drop_margins_off_4_20()
{
    if (int_value(type_, -1) == input_type::cur && int_value(calibr_, -1) == curr_calibr_definition::m4_20)
        return;
    show_real(oversize_low_, 0.f);
    show_real(oversize_high_, 0.f);
}

bool analog_input_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK) {
        // Returning false lets the click travel on to the other handlers; the clicks handled below
        // return true.
        if (target == enabled_) {
            // The unit block acts on the same click.
            update_states();
            return false;
        }
        if (target == dsc_ || target == filter_ || target == square_ || target == hyster_) {
            update_states();
            return true;
        }
        return false;
    }
    if (cmd != hl::SELECT_SELECTION_CHANGED)
        return false;
    // The margins are cleared before the states are updated, because the update rebuilds the
    // caption from the fields.
    if (target == calibr_) {
        drop_margins_off_4_20();
        update_states();
        return true;
    }
    // Needs a shown input, as the calibration to select is asked of it. A list without a choice
    // gives -1, which selects code 0 and is never converted to an unsigned kind.
    if (target == type_ && input()) {
        const int t = int_value(type_, -1);
        if (t != input_type::pn)
            fill_calibrations(t);
        // A type chosen back takes back the calibration the input keeps for it.
        set_control_value(calibr_, hl::value(t >= 0 ? int(input()->calibr_for(analog_input_kind(unsigned(t)))) : 0));
        // The calibration has been selected by now, so a return to cur with its 4-20 mA range
        // keeps the margins in the fields, and other combinations clear them.
        drop_margins_off_4_20();
        update_states();
        return true;
    }
    return false;
}

} // namespace kit::family53
