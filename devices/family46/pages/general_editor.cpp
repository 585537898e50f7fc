#include "family46/pages/general_editor.hpp"

#include "common/protocol.hpp"
#include "editors/channel_options.hpp"
#include "editors/controller_action.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/unit_page.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family46 {

namespace {

// A field's integer; 0 when it holds none.
int int_of(const hl::element& field)
{
    const hl::value v = control_value(field);
    return v.is_int() || v.is_bool() ? v.get(0) : 0;
}

} // namespace

general_editor::general_editor(family_device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dev),
      shift_begin_(panel_.find_first("[name='shift_begin']")),
      shift_duration_(panel_.find_first("[name='shift_duration']")),
      light_level_(panel_.find_first("[name='light_level']")),
      light_delay_(panel_.find_first("[name='light_delay']")),
      ack_chan_(panel_.find_first("[name='ack_chan']")),
      sound_chan_(panel_.find_first("[name='sound_chan']")),
      time_wrap_(panel_.find_first("[name='time_wrap']")),
      stat_recalc_(panel_.find_first("[name='stat_recalc']")),
      regulator_setup_(panel_.find_first("[name='regulator_setup']")),
      blocks_(panel_.find_first("[name='blocks']")),
      blocks_confirm_(panel_.find_first("[name='blocks_confirm']")),
      key_sound_off_(panel_.find_first("[name='key_sound_off']")),
      set_contr_modif_(panel_.find_first("[name='set_contr_modif']")),
      clear_archive_(panel_.find_first("[name='clear_archive']")),
      clear_calc_(panel_.find_first("[name='clear_calc']")),
      clear_trend_(panel_.find_first("[name='clear_trend']"))
{
    add_shift_start_options(shift_begin_.find_first("popup"));
    for (hl::element* button : {&set_contr_modif_, &clear_archive_, &clear_calc_, &clear_trend_})
        button->attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    if (blocks_)
        blocks_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(light_level_);
    attach_input_behavior(light_delay_);
    refresh();
    set_titles();
}

general_editor::~general_editor()
{
    if (blocks_)
        blocks_.detach_event_handler(this);
    for (hl::element* button : {&clear_trend_, &clear_calc_, &clear_archive_, &set_contr_modif_})
        button->detach_event_handler(this);
}

const ::device& general_editor::device() const
{
    return dev_;
}

const general& general_editor::stored() const
{
    return dev_.gen();
}

void general_editor::store(const general& g)
{
    dev_.set_gen(g);
}

bool general_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const general*>(r.source()))
        return false;
    return focus_field_of(r.cause(), {light_level_, light_delay_, ack_chan_, sound_chan_, shift_begin_});
}

void general_editor::fill_chan_selects()
{
    if (!ack_chan_)
        return;
    const hl::element ack = ack_chan_.find_first("popup");
    hl::element(ack).clear();
    append_none_option(ack);
    add_input_options(ack, dev_, 1, false, is_dsc_input);
    add_extern_options(ack, dev_, 1, false, is_enabled_dsc_extern);
    const hl::element sound = sound_chan_.find_first("popup");
    hl::element(sound).clear();
    append_none_option(sound);
    add_output_options(sound, dev_, 1, false);
}

void general_editor::show(const general& g)
{
    set_control_value(shift_duration_, int(g.shift_len()));
    set_control_value(shift_begin_, g.shift_start());
    set_control_value(light_level_, int(g.light_level()));
    set_control_value(light_delay_, int(g.light_delay()));
    set_control_value(time_wrap_, g.is_time_wrap());
    set_control_value(stat_recalc_, g.is_stat_recalc());
    set_control_value(key_sound_off_, g.key_sound_off());
    if (regulator_setup_)
        set_control_value(regulator_setup_, g.is_reg_setup());
    if (blocks_) {
        set_control_value(blocks_, g.is_blocks_enabled());
        set_control_value(blocks_confirm_, g.is_blocks_confirm_enabled());
    }
    if (ack_chan_) {
        set_control_value(ack_chan_, int(g.ack_chan()));
        set_control_value(sound_chan_, int(g.sound_chan()));
    }
    apply_lock_rule();
}

void general_editor::apply_lock_rule()
{
    if (blocks_)
        enable(blocks_confirm_, int_of(blocks_) != 0);
}

general general_editor::read() const
{
    general g = dev_.gen();
    g.set_shift_len(unsigned(int_of(shift_duration_)));
    g.set_shift_start(int_of(shift_begin_));
    g.set_light_level(unsigned(int_of(light_level_)));
    g.set_light_delay(unsigned(int_of(light_delay_)));
    g.set_time_wrap(int_of(time_wrap_) != 0);
    g.set_stat_recalc(int_of(stat_recalc_) != 0);
    g.set_key_sound_off(int_of(key_sound_off_) != 0);
    if (regulator_setup_)
        g.set_reg_setup(int_of(regulator_setup_) != 0);
    if (blocks_) {
        g.set_blocks_enabled(int_of(blocks_) != 0);
        g.set_blocks_confirm_enabled(int_of(blocks_confirm_) != 0);
    }
    if (ack_chan_) {
        g.set_ack_chan(unsigned(int_of(ack_chan_)));
        g.set_sound_chan(unsigned(int_of(sound_chan_)));
    }
    return g;
}

bool general_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (target == blocks_ && cmd == hl::BUTTON_STATE_CHANGED) {
        apply_lock_rule();
        return false;
    }
    if (cmd != hl::BUTTON_CLICK)
        return false;
    if (target == set_contr_modif_)
        set_modification(target);
    else if (target == clear_archive_)
        clear_archive(target);
    else if (target == clear_calc_)
        clear_accounting(target);
    else if (target == clear_trend_)
        clear_trends(target);
    else
        return false;
    return true;
}

void general_editor::set_modification(const hl::element& clicked)
{
    run_controller_action(clicked, dev_, save_modification_action());
}

void general_editor::clear_archive(const hl::element& clicked)
{
    run_controller_action(clicked, dev_, clear_archive_action());
}

void general_editor::clear_accounting(const hl::element& clicked)
{
    run_controller_action(clicked, dev_, clear_accounting_action({}, pages_of(dev_).clear_stat_ms));
}

void general_editor::clear_trends(const hl::element& clicked)
{
    run_controller_action(clicked, dev_,
                          {L"Все данные трендов будут стёрты.\n\nПродолжить?", L"Очистка трендов", L"Очистка трендов",
                           [](protocol& p) {
                               // Bits 0 to 7: the eight trends.
                               const unsigned char mask[4] = {0xFF, 0, 0, 0};
                               p.reinit_trends(mask, sizeof mask);
                           },
                           true});
}

void general_editor::set_titles()
{
    ::kit::set_titles({
        {shift_begin_,
         L"Задает смещение времени начала смены\n\rна предприятии относительно начала\n\rсуток. От "
         L"–12:00 до +12:00 с шагом 10 мин"},
        {shift_duration_, L"Задает продолжительность смены на предприятии"},
        {light_level_, L"Задает яркость подсветки ЖКИ"},
        {light_delay_,
         L"Задает время автоматического снижения\n\rяркости подсветки ЖКИ с момента последнего\n\rнажатия "
         L"какой-либо из кнопок.\n\rОт 1 до 60 мин, с шагом 1 мин"},
        {ack_chan_, L"Задает номер дискретного канала для дублирования кнопки квитирования Контроллера"},
        {sound_chan_,
         L"Задает дискретный выходной канал для дублирования звуковой сигнализации Контроллера на "
         L"внешнюю сирену"},
        {time_wrap_, L"Включает или отключает автоматический переход на зимнее/летнее время"},
        {stat_recalc_,
         L"Включает или отключает пересчет значений\n\rхозучетных параметров с достоверностью\n\rменее "
         L"100% на стопроцентную достоверность"},
        {regulator_setup_,
         L"Определяет доступность настроек контура регулирования в рабочих режимах Контроллера "
         L"\n\r и доступность режима самонастройки коэффициентов"},
        {blocks_, L"Определяет, разрешены ли блокировки в Контроллере"},
        {blocks_confirm_, L"Определяет, как снимаются блокировки в Контроллере: с запросом пароля или без"},
        {key_sound_off_,
         L"Определяет, будет ли отключен звук при нажатии оператором на кнопки передней панели "
         L"Контроллера"},
        {set_contr_modif_,
         L"Записывает в Контроллер типы собственных\n\rмодулей, которые были обнаружены "
         L"при\n\rпоследнем включении (инициализации)"},
        {clear_archive_,
         L"Удаляет все события из архива Контроллера,\n\rобнуляет счетчик моточасов, "
         L"фиксирует\n\rданное событие в архиве"},
        {clear_calc_, L"Присваивает параметрам хозучета нулевые\n\rзначения, фиксирует данное событие в архиве"},
        {clear_trend_, L"Присваивает параметрам трендов нулевые значения"},
    });
}

} // namespace kit::family46
