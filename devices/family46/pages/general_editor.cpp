/*
 * Ties the controls of a general-settings panel to the values and commands behind them. The
 * constructor finds the controls by name, and the other methods work on those stored handles,
 * testing the ones that some panels lack. Values travel through show and read in the header, which
 * convert them with int_of, show_channel and channel_of from here. Clicks arrive at the handler
 * given to attach and come back through run_command, so attach and detach have to cover the same
 * elements.
 */
#include "family46/pages/general_editor.hpp"

#include "common/protocol.hpp"
#include "editors/channel_options.hpp"
#include "editors/controller_action.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/unit_page.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/channel.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family46 {

// A flag's bool goes through the same path as a number, so read tests the result against 0. Text
// or an empty control gives 0, which a caller can't tell from an entered 0.
int general_fields::int_of(const hl::element& field)
{
    const hl::value v = control_value(field);
    return v.is_int() || v.is_bool() ? v.get(0) : 0;
}

general_fields::general_fields(const hl::element& panel)
    : shift_begin(panel.find_first("[name='shift_begin']")),
      shift_duration(panel.find_first("[name='shift_duration']")),
      light_level(panel.find_first("[name='light_level']")),
      light_delay(panel.find_first("[name='light_delay']")),
      ack_chan(panel.find_first("[name='ack_chan']")),
      sound_chan(panel.find_first("[name='sound_chan']")),
      time_wrap(panel.find_first("[name='time_wrap']")),
      stat_recalc(panel.find_first("[name='stat_recalc']")),
      regulator_setup(panel.find_first("[name='regulator_setup']")),
      blocks(panel.find_first("[name='blocks']")),
      blocks_confirm(panel.find_first("[name='blocks_confirm']")),
      key_sound_off(panel.find_first("[name='key_sound_off']")),
      set_contr_modif(panel.find_first("[name='set_contr_modif']")),
      clear_archive(panel.find_first("[name='clear_archive']")),
      clear_calc(panel.find_first("[name='clear_calc']")),
      clear_trend(panel.find_first("[name='clear_trend']"))
{
    // A panel without the shift start has no popup to fill, so the options are added only when the
    // field was found.
    if (shift_begin)
        add_shift_start_options(shift_begin.find_first("popup"));
    attach_input_behavior(light_level);
    attach_input_behavior(light_delay);
}

void general_fields::attach(hl::event_handler* handler) const
{
    // The list copies handles, not elements, so the handler lands on the page's own controls.
    // blocks is here beside the four commands because its state change has to reach
    // apply_lock_rule.
    for (hl::element button : {set_contr_modif, clear_archive, clear_calc, clear_trend, blocks})
        if (button)
            button.attach_event_handler(handler, hl::HANDLE_BEHAVIOR_EVENT);
}

void general_fields::detach(hl::event_handler* handler) const
{
    // Has to name the same five elements as attach: the page's destructor calls this, and an
    // element left out would keep a pointer to a destroyed handler.
    for (hl::element button : {blocks, clear_trend, clear_calc, clear_archive, set_contr_modif})
        if (button)
            button.detach_event_handler(handler);
}

bool general_fields::focus(int cause) const
{
    return focus_field_of(cause, {light_level, light_delay, ack_chan, sound_chan, shift_begin, shift_duration});
}

void general_fields::fill_chan_selects(const model_device& dev) const
{
    // ack_chan answers for both lists: sound_chan is used below without a test of its own, so a
    // panel has to hold both or neither.
    if (!ack_chan)
        return;
    const hl::element ack = ack_chan.find_first("popup");
    // The temporary is a second handle to the same popup, so the real list is emptied. Without
    // this a refill would add each option again.
    hl::element(ack).clear();
    append_none_option(ack);
    add_input_options(ack, dev, 1, false, is_dsc_input);
    add_extern_options(ack, dev, 1, false, is_enabled_dsc_extern);
    const hl::element sound = sound_chan.find_first("popup");
    hl::element(sound).clear();
    append_none_option(sound);
    add_output_options(sound, dev, 1, false);
}

void general_fields::show_channel(const hl::element& list, unsigned number)
{
    // The stored number is one above the channel index: 5 selects value 5 and shows the name of
    // channel(4). Testing for 0 first keeps number - 1 from wrapping around.
    set_select_value(list, int(number), number ? channel(int(number - 1)).global_name() : std::wstring(L"нет"));
}

unsigned general_fields::channel_of(const hl::element& list)
{
    // A negative selection becomes 0, meaning no channel. Without the clamp, -1 would turn into
    // 4294967295 as unsigned.
    return unsigned(std::max(0, get_int_value(list)));
}

void general_fields::apply_lock_rule() const
{
    // Changes only whether blocks_confirm can be used. Its value isn't cleared, and read still
    // stores it while locks are off.
    if (blocks)
        enable(blocks_confirm, int_of(blocks) != 0);
}

// True means that the target was one of the four commands, not that the action succeeded: its
// outcome isn't looked at here. blocks matches no branch and gives false.
bool general_fields::run_command(const hl::element& target, ::device& dev, unsigned clear_stat_ms) const
{
    if (target == set_contr_modif)
        run_controller_action(target, dev, save_modification_action());
    else if (target == clear_archive)
        run_controller_action(target, dev, clear_archive_action());
    else if (target == clear_calc)
        run_controller_action(target, dev, clear_accounting_action({}, clear_stat_ms));
    else if (target == clear_trend)
        run_controller_action(
            target, dev,
            {L"Все данные трендов будут стёрты.\n\nПродолжить?", L"Очистка трендов", L"Очистка трендов",
             [](protocol& p) {
                 // Bits 0 to 7: the eight trends.
                 const unsigned char mask[4] = {0xFF, 0, 0, 0};
                 // mask is a true array here, so sizeof gives 4 and the three zero bytes are
                 // passed along with the first.
                 p.reinit_trends(mask, sizeof mask);
             },
             true});
    else
        return false;
    return true;
}

// The call inside is qualified with ::kit because this member has the same name and would hide the
// namespace function.
void general_fields::set_titles() const
{
    ::kit::set_titles({
        {shift_begin,
         L"Задает смещение времени начала смены\n\rна предприятии относительно начала\n\rсуток. От "
         L"–12:00 до +12:00 с шагом 10 мин"},
        {shift_duration, L"Задает продолжительность смены на предприятии"},
        {light_level, L"Задает яркость подсветки ЖКИ"},
        {light_delay,
         L"Задает время автоматического снижения\n\rяркости подсветки ЖКИ с момента последнего\n\rнажатия "
         L"какой-либо из кнопок.\n\rОт 1 до 60 мин, с шагом 1 мин"},
        {ack_chan, L"Задает номер дискретного канала для дублирования кнопки квитирования Контроллера"},
        {sound_chan,
         L"Задает дискретный выходной канал для дублирования звуковой сигнализации Контроллера на "
         L"внешнюю сирену"},
        {time_wrap, L"Включает или отключает автоматический переход на зимнее/летнее время"},
        {stat_recalc,
         L"Включает или отключает пересчет значений\n\rхозучетных параметров с достоверностью\n\rменее "
         L"100% на стопроцентную достоверность"},
        {regulator_setup,
         L"Определяет доступность настроек контура регулирования в рабочих режимах Контроллера "
         L"\n\r и доступность режима самонастройки коэффициентов"},
        {blocks, L"Определяет, разрешены ли блокировки в Контроллере"},
        {blocks_confirm, L"Определяет, как снимаются блокировки в Контроллере: с запросом пароля или без"},
        {key_sound_off,
         L"Определяет, будет ли отключен звук при нажатии оператором на кнопки передней панели "
         L"Контроллера"},
        {set_contr_modif,
         L"Записывает в Контроллер типы собственных\n\rмодулей, которые были обнаружены "
         L"при\n\rпоследнем включении (инициализации)"},
        {clear_archive,
         L"Удаляет все события из архива Контроллера,\n\rобнуляет счетчик моточасов, "
         L"фиксирует\n\rданное событие в архиве"},
        {clear_calc, L"Присваивает параметрам хозучета нулевые\n\rзначения, фиксирует данное событие в архиве"},
        {clear_trend, L"Присваивает параметрам трендов нулевые значения"},
    });
}

} // namespace kit::family46
