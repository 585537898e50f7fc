/*
 * Edits the settings that the channel pages have in common: name, unit, delays, archive and alarm
 * behaviour. show() fills the controls from an input and stores its channel code; apply() writes
 * the controls into an input supplied by the caller and uses the code to fetch the channel's
 * numbers and Modbus source from the model. Units and delays are held as positions in lists of the
 * device, so those lists are rebuilt at each show. Pages may lack some of the fields, and apply()
 * then leaves the corresponding values alone.
 */
#include "family53/pages/basechan_editor.hpp"

#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/general.hpp"
#include "family53/input.hpp"
#include "family53/modif.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/pages/input_options.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <sstream>

namespace kit::family53 {

const wchar_t* const enabled_title =
    L"Предназначен для включения или отключения канала\n\r(отключенный канал считается отсутствующим и не\n\r"
    L"индицируется в рабочих режимах). Если флаг снят, то\n\rстановятся недоступны все остальные настройки и\n\r"
    L"признаки. Установлен, снят";

namespace {

// Seconds of a delay as the lists show them: the shortest form of the value rounded to 5 decimals,
// with the decimal comma of the pages.
std::wstring seconds_text(float s)
{
    std::wostringstream out;
    // Rounding first removes the noise of the float, and the stream prints no trailing zeros: 2.5
    // gives "2,5" and 3 gives "3".
    out << round_to_step(s, 0.00001f);
    std::wstring text = out.str();
    std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

} // namespace

basechan_editor::basechan_editor(family_device& dev, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      dev_(dev),
      unit_(root, enabled_title),
      pos_(root.find_first("[name='pos']")),
      eu_(root.find_first("[name='eu']")),
      delay_on_(root.find_first("[name='delay_on']")),
      delay_off_(root.find_first("[name='delay_off']")),
      arch_(root.find_first("[name='arch']")),
      alarm_(root.find_first("[name='alarm']")),
      self_(root.find_first("[name='self']")),
      led_(root.find_first("[name='led']")),
      alarm_type_(root.find_first("[name='alarm_type']")),
      alarm_num_(root.find_first("[name='alarm_num']")),
      alarm_field_(root.find_first("fieldset[name='alarm_field']"))
{
    // The display kinds come from a fixed table, so they are filled once here. The unit and delay
    // lists depend on the device and are filled by show().
    set_enum_options(display_type_definition::all(), alarm_type_);
    // Only these two controls affect others: the alarm flag disables its dependants, and the
    // display kind sets the range of the group number.
    for (auto e : {alarm_, alarm_type_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(alarm_num_);
    set_titles({
        {pos_, L"Задает наименование канала.\n\rДо 9 символов"},
        {eu_,
         L"Определяет единицу измерения канала.\n\rЗадание дополнительных единиц измерения\n\rописано в разделе "
         L"Редактирование общих параметров"},
        {delay_on_,
         L"Задает длительность задержки включения\n\rканала. Задание задержек описано в разделе\n\rРедактирование "
         L"общих параметров"},
        {delay_off_,
         L"Задает длительность задержки отключения\n\rканала. Задание задержек описано в разделе\n\rРедактирование "
         L"общих параметров"},
        {arch_, L"Включает или отключает занесение в архив\n\rсобытий, произошедших по каналу"},
        {alarm_,
         L"Определяет, отключена ли сигнализация при срабатывании\n\rканала. При установленном флаге становятся "
         L"недоступными:\n\rфлаг «Самоотключение от опроса», поле «Светодиод»,\n\rа также поля «Принудительная "
         L"индикация» и «Номер группы»"},
        {self_,
         L"Признак состояния функции самоотключения, а именно:\n\rпроизойдет ли фиксация состояния канала после его "
         L"\n\rсрабатывания (до момента квитирования), при исчезновении\n\rпричины срабатывания, или нет (для "
         L"аналоговых входных каналов \n\rпризнак работает только с предупредительными уставками)"},
        {led_,
         L"Определяет, на какой из светодиодов группы\n\rДАТЧИКИ на передней панели будет выдаваться\n\rсигнализация "
         L"о срабатывании канала"},
        {alarm_num_,
         L"Задает номер интерфейсной группы, в которую будет осуществляться автоматический\n\rпереход при "
         L"срабатывании канала. Тип интерфейсной группы задается в поле «Принудительная индикация»"},
        {alarm_type_,
         L"Определяет, будет ли осуществляться\n\rавтоматический переход при срабатывании\n\rканала в заданный тип "
         L"интерфейсной\n\rгруппы. Номер группы задается в поле\n\r«Номер группы»"},
    });
}

basechan_editor::~basechan_editor()
{
    // The page's elements may outlast the editor, so they must not keep a pointer to it.
    for (auto e : {alarm_type_, alarm_})
        e.detach_event_handler(this);
}

// The value of an option is the index of the delay in the device's general parameters, which is
// also what a channel stores. If entry 2 is half a second, the option reads "0,5" and has the
// value 2. Reordering or filtering the options would therefore change the meaning of stored
// channels.
void basechan_editor::fill_delay_options()
{
    const auto fill = [](const hl::element& field, const delays& d) {
        hl::element list = options_target(field);
        if (!list)
            return;
        // The function runs at each show, so without clearing the entries would pile up.
        list.clear();
        for (unsigned i = 0; i < d.size(); ++i)
            append_enum_option(list, int(i), seconds_text(d[i].seconds()).c_str());
    };
    fill(delay_on_, dev_.gen().delays_on());
    fill(delay_off_, dev_.gen().delays_off());
}

void basechan_editor::show(const input* in)
{
    unit_.set_unit(in);
    // Without an input only the unit block and the code are reset; the other controls keep their
    // contents.
    if (!in) {
        code_ = -1;
        return;
    }
    // The unit and delay options have to exist before the choices below are made among them.
    fill_units(eu_, dev_);
    fill_delay_options();
    code_ = channel(*in).number();
    unit_.set_enabled(in->is_enabled(), true);
    set_control_value(pos_, hl::value(in->posit()));
    set_kept_choice(eu_, int(in->eu()));
    set_kept_choice(delay_on_, int(in->del_on()));
    set_kept_choice(delay_off_, int(in->del_off()));
    set_checked(arch_, in->is_arch());
    set_checked(alarm_, in->is_alarm());
    set_checked(self_, in->is_self());
    set_control_value(led_, hl::value(int(in->led())));
    set_control_value(alarm_type_, hl::value(int(in->alarm_type().value())));
    // The range follows the kind selected just above and is set before the number. The model
    // counts groups from 0 and the page from 1, so group 0 shows as 1.
    set_display_pos_range(dev_, alarm_type_, alarm_num_);
    set_control_value(alarm_num_, hl::value(int(in->alarm_num()) + 1));
    // A box controller has no alarm settings of its channels.
    if (dev_.profile().pages.box_pages)
        show_block(alarm_field_, !dev_.mod().box());
    // Last, since it reads the alarm flag and the display kind from the controls.
    update_states();
}

void basechan_editor::apply(input& in) const
{
    in.set_enabled(unit_.is_enabled());
    in.set_posit(field_text(pos_));
    // A list without a choice gives 0, and the lower bound keeps a negative value from wrapping
    // round when it becomes unsigned. The delays below are treated alike.
    in.set_eu(unsigned(std::max(0, int_value(eu_, 0))));
    in.set_del_on(unsigned(std::max(0, int_value(delay_on_, 0))));
    in.set_del_off(unsigned(std::max(0, int_value(delay_off_, 0))));
    in.set_arch(is_checked(arch_));
    in.set_alarm(is_checked(alarm_));
    // A page without a field (the calculated channels have no self switch-off, LED or forced
    // display) keeps what the channel holds.
    if (self_)
        in.set_self(is_checked(self_));
    if (led_)
        in.set_led(unsigned(std::max(0, int_value(led_, 0))));
    if (alarm_type_)
        in.set_alarm_type(display_type(int_value(alarm_type_, -1)));
    // Undoes the shift made by show(): 5 on the page is stored as 4. An empty field counts as 1
    // and gives 0, and a typed 0 is also held at 0 instead of wrapping round.
    if (alarm_num_)
        in.set_alarm_num(unsigned(std::max(0, int_value(alarm_num_, 1) - 1)));
    // The page has no controls for the channel's numbers and its Modbus source, so they come from
    // the model's input. The source is duplicated because the model's input goes on owning its
    // own; a channel without one clears what the target had.
    if (const input* shown = channel(code_).inp(dev_)) {
        in.set_num(shown->mod_num(), shown->num());
        in.set_modbus(shown->modbus() ? std::make_unique<modbus_chan>(*shown->modbus()) : nullptr);
    }
}

hl::element basechan_editor::field_for(int cause) const
{
    switch (cause) {
    case input::ALARM_TYPE_CAUSE: return alarm_type_;
    case input::EU_CAUSE: return eu_;
    case input::DELAY_ON_CAUSE: return delay_on_;
    case input::DELAY_OFF_CAUSE: return delay_off_;
    // Cause 0 is a real answer here, the group number, and does not mean that no cause was given.
    // Causes not listed give a null element.
    case 0: return alarm_num_;
    default: return {};
    }
}

void basechan_editor::update_states()
{
    // A set flag means that signalling is switched off, so it disables the fields that depend on
    // it. The group number also needs a display kind other than none, whose code is 0.
    const bool off = is_checked(alarm_);
    for (const auto& e : {self_, led_, alarm_type_})
        enable(e, !off);
    enable(alarm_num_, !off && int_value(alarm_type_, 0) != 0);
}

bool basechan_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && target == alarm_) {
        update_states();
    } else if (cmd == hl::SELECT_SELECTION_CHANGED && target == alarm_type_) {
        // The number is read before its range is reset for the new kind and put back afterwards,
        // so a change of kind does not lose what was entered.
        const hl::value kept = control_value(alarm_num_);
        set_display_pos_range(dev_, alarm_type_, alarm_num_);
        set_control_value(alarm_num_, kept);
        update_states();
    }
    // Handled events are passed on as well, so other handlers on the page still see them.
    return false;
}

} // namespace kit::family53
