/*
 * Edits the general settings of one device: units, delays, shift, backlight, port, user buttons
 * and the acknowledgement and sound channels. Fields for settings the device's profile lacks are
 * removed from the page first, so later methods take an empty element as the sign of an absent
 * group. Settings go from the device into the fields in show, come back through read, which starts
 * from the stored settings, and reach the device in commit. update_states works out which fields
 * are available, after show and after choices that affect other fields. A change of scheme layout
 * can cut schemes, so it is confirmed either at the click or in commit.
 */
#include "family53/pages/general_editor.hpp"

#include "common/device.hpp"
#include "common/protocol.hpp"
#include "common/window_utility.hpp"
#include "editors/delay_fields.hpp"
#include "editors/general_fields.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/port_fields.hpp"
#include "editors/unit_page.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/modif.hpp"
#include "family53/msch_list.hpp"
#include "family53/pages/channel_options.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <boost/algorithm/string/join.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <string_view>

namespace kit::family53 {

namespace {

// A field's integer; 0 when it holds none.
int int_of(const hl::element& field)
{
    return int_value(field, 0);
}

// The scheme names from the scheme at first on.
std::wstring names_from(const msch_list& schemes, unsigned first)
{
    // Feeds the question about schemes to be removed. With 6 schemes and first = 4 it joins the
    // names at indices 4 and 5; a first at or past the size gives an empty string.
    std::vector<std::wstring> names;
    for (unsigned i = first; i < schemes.size(); ++i)
        names.push_back(schemes[i].name());
    return boost::algorithm::join(names, L", ");
}

// The fieldset that holds the field of a name.
void destroy_fieldset_of(const hl::element& root, const char* name)
{
    // Climbs from the field to the nearest enclosing fieldset, so everything else in that fieldset
    // goes with it. A page without the field, or a field outside a fieldset, is left as it is.
    if (hl::element field = root.find_first(std::string("[name='") + name + "']"); field)
        for (hl::element e = field.parent(); e; e = e.parent())
            if (e.get_element_type() == "fieldset") {
                // The return must follow at once: the loop's step would ask a destroyed element
                // for its parent.
                e.destroy();
                return;
            }
}

void destroy_fieldset(const hl::element& root, const char* name)
{
    // Matches the fieldset's own name, unlike destroy_fieldset_of, which starts from a field
    // inside it.
    if (hl::element set = root.find_first(std::string("fieldset[name='") + name + "']"))
        set.destroy();
}

// The page without the fields of settings the layout does not keep: the user buttons, the shift,
// the statistics recalculation and its clearing, and the blocking options. The 51-byte block keeps
// the controller's own port and the bus beside the other settings, and none of the alarm doubling,
// the trend, scheme and regulator switches.
const hl::element& shaped(const hl::element& root, const family_profile& p)
{
    // The root is const, but it is only a handle: the elements below it are really destroyed. The
    // same reference is handed back so that the constructor can shape the page inside its
    // initializer list.
    if (!p.user_buttons)
        destroy_fieldset_of(root, "mode");
    // A flat layout loses the doubling fieldset and the four switches, except that reg_setup
    // survives when flat_reg_setup is set. The other layouts lose the port and bus fieldsets
    // instead.
    if (p.flat_general) {
        destroy_fieldset(root, "alarm_doubling");
        for (const char* name : {"thick_trends", "real_measure", "double_msch", "reg_setup"})
            if (hl::element e = root.find_first(std::string("[name='") + name + "']");
                e && !(p.flat_reg_setup && std::string_view(name) == "reg_setup"))
                e.destroy();
        // The older block keeps the port alone: no bus settings.
        if (p.flat_reg_setup)
            destroy_fieldset(root, "bus_group");
        // A type that keeps no slave flag has no box for it.
        if (!p.slave_flag)
            if (hl::element slave = root.find_first("[name='net_slave']")) {
                // The label is the element just before the box, so it has to be found while the
                // box is still in the page.
                if (hl::element label = slave.prev_sibling())
                    label.destroy();
                slave.destroy();
            }
    } else {
        destroy_fieldset(root, "net_group");
        destroy_fieldset(root, "bus_group");
    }
    // This group and the one for shift_and_blocks both name the blocking fields. A profile may
    // lack both settings, as a name no longer on the page is simply passed over.
    if (!p.block_switches)
        for (const char* name : {"blocks", "blocks_confirm"})
            if (hl::element e = root.find_first(std::string("[name='") + name + "']"))
                e.destroy();
    if (p.shift_and_blocks)
        return root;
    // Removes the whole fieldset around the shift start; read therefore needs just one test for
    // the start and the duration.
    destroy_fieldset_of(root, "shift_begin");
    for (const char* name : {"stat_recalc", "blocks", "blocks_confirm", "clear_calc"})
        if (hl::element e = root.find_first(std::string("[name='") + name + "']"))
            e.destroy();
    return root;
}

} // namespace

// Base classes are built before members, so shaped has already removed the unwanted fields when
// the lookups below run. A lookup for a removed field gives an empty element, and an empty list
// for a removed group.
general_editor::general_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(shaped(root, family_of(dev).profile())),
      dev_(dev),
      fam_(family_of(dev)),
      units_(panel_.find_all("[name='extra_units'] input")),
      on_(panel_.find_all("[name='delays'] [name='on']")),
      off_(panel_.find_all("[name='delays'] [name='off']")),
      on_scale_(panel_.find_all("[name='delays'] [name='on_scale']")),
      off_scale_(panel_.find_all("[name='delays'] [name='off_scale']")),
      shift_begin_(panel_.find_first("[name='shift_begin']")),
      shift_duration_(panel_.find_first("[name='shift_duration']")),
      thick_trends_(panel_.find_first("[name='thick_trends']")),
      blocks_(panel_.find_first("[name='blocks']")),
      blocks_confirm_(panel_.find_first("[name='blocks_confirm']")),
      light_level_(panel_.find_first("[name='light_level']")),
      light_delay_(panel_.find_first("[name='light_delay']")),
      time_wrap_(panel_.find_first("[name='time_wrap']")),
      stat_recalc_(panel_.find_first("[name='stat_recalc']")),
      reg_setup_(panel_.find_first("[name='reg_setup']")),
      real_measure_(panel_.find_first("[name='real_measure']")),
      double_msch_(panel_.find_first("[name='double_msch']")),
      set_contr_modif_(panel_.find_first("[name='set_contr_modif']")),
      clear_archive_(panel_.find_first("[name='clear_archive']")),
      clear_calc_(panel_.find_first("[name='clear_calc']")),
      enabled_(panel_.find_all("[name='buttons'] [name='enabled']")),
      mode_(panel_.find_first("[name='mode']")),
      tumbler_(panel_.find_all("[name='buttons'] [name='tumbler']")),
      text_(panel_.find_all("[name='buttons'] [name='text']")),
      ack_chan_(panel_.find_first("[name='ack_chan']")),
      sound_chan_(panel_.find_first("[name='sound_chan']")),
      net_type_(panel_.find_first("[name='net_type']")),
      net_number_(panel_.find_first("[name='net_number']")),
      net_baud_(panel_.find_first("[name='net_baud']")),
      net_parity_(panel_.find_first("[name='net_parity']")),
      net_stopbits_(panel_.find_first("[name='net_stopbits']")),
      net_byteorder_(panel_.find_first("[name='net_byteorder']")),
      net_slave_(panel_.find_first("[name='net_slave']")),
      bus_group_(panel_.find_first("fieldset[name='bus_group']")),
      ack_net_devs_(panel_.find_first("[name='ack_net_devs']")),
      net_sync_(panel_.find_first("[name='net_sync']")),
      light_grp_(panel_.find_first("fieldset[name='light_grp']"))
{
    // net_type_ stands for the whole group of port fields here and in show, read and
    // update_states.
    if (net_type_) {
        // The device's serial protocols, and MODBUS whatever the exchange offers.
        set_keyed_options(
            net_type_, protocol_type_definition::serial(dev.params().avail_types() | protocol_type_definition::modbus),
            [](const auto& e) { return e.value; });
        // The option lists are filled here, before refresh, so that the stored values have options
        // to select.
        serial_fields{net_baud_, net_parity_, net_stopbits_}.fill();
        set_enum_options(protocol_byteorder_definition::normal(), net_byteorder_);
        // Of the port fields, the protocol alone needs a handler: its choice decides in
        // update_states whether the serial fields are available.
        net_type_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        attach_input_behavior(net_number_);
        attach_input_behavior(net_sync_);
        net_number_.set_attribute("title",
                                  L"Дает возможность по протоколу КОРБАС\n\rчерез разъем ШИНА квитировать все\n\r"
                                  L"подчиненные контроллеры с передней\n\rпанели Контроллера. Поле активно,\n\r"
                                  L"если выбран протокол нижнего уровня\n\rКОРБАС");
    }
    // A scale or a flag here changes how other fields look or whether they can be used, so its
    // events lead to update_states.
    for (auto* list : {&on_scale_, &off_scale_, &enabled_, &tumbler_})
        for (auto& e : *list)
            e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // These are handled one by one in on_event: three start actions on the controller,
    // double_msch_ may ask a question, and blocks_ and mode_ lead to update_states.
    for (auto* e : {&double_msch_, &blocks_, &mode_, &set_contr_modif_, &clear_archive_, &clear_calc_})
        e->attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (auto* e : {&ack_chan_, &sound_chan_})
        e->attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (auto* list : {&on_, &off_})
        for (auto& e : *list) {
            // A delay is shown anew when the user leaves it, not while typing, so it needs focus
            // events and not behavior events.
            e.attach_event_handler(this, hl::HANDLE_FOCUS);
            attach_input_behavior(e);
        }
    attach_input_behavior(light_level_);
    attach_input_behavior(light_delay_);
    // The shift starts and button modes do not depend on the device's channels and are added once;
    // the channel lists are rebuilt in fill.
    add_shift_start_options(shift_begin_.find_first("popup"));
    set_enum_options(button_mode_definition::all(), mode_);

    for (auto& e : units_)
        e.set_attribute("title",
                        L"Задают необходимые дополнительные\n\rединицы измерения. Любой текст до\n\rшести "
                        L"символов");
    for (auto* list : {&on_, &off_})
        for (auto& e : *list)
            e.set_attribute("title",
                            L"Задают четыре пары задержек\n\rна включение и отключение\n\rвходных и "
                            L"расчетных каналов");
    for (auto* list : {&on_scale_, &off_scale_})
        for (auto& e : *list)
            e.set_attribute("title", L"Задают масштаб изменения\n\rзначения задержек");
    for (auto& e : text_)
        e.set_attribute("title",
                        L"Задают тексты подсказок для соответствующих\n\rпользовательских кнопок, которые "
                        L"будут\n\rотображаться слева на ЖКИ (напротив\n\rсоответствующей пользовательской "
                        L"кнопки).\n\rВ зависимости от флага «Тумблер» текст\n\rподсказки располагается в шести "
                        L"(флаг\n\rустановлен) или четырех (флаг снят)\n\rстрочках по 4 символа");
    for (auto& e : tumbler_)
        e.set_attribute("title",
                        L"Определяют, запоминается ли состояние\n\rсоответствующей пользовательской "
                        L"кнопки\n\rпосле нажатия: если флаг установлен,\n\rто да (работает как «тумблер»), а в "
                        L"противном\n\rслучае — нет (работает как «кнопка»).\n\rЕсли флаг установлен, то в "
                        L"соответствующей\n\rячейки столбца «Текст» доступно\n\rдля ввода только 16 символов (4 "
                        L"элемента\n\rпо 4 символа)");
    for (auto& e : enabled_)
        e.set_attribute("title", L"Активизируют соответствующие\n\rпользовательские кнопки");
    set_titles({
        {shift_begin_,
         L"Задает смещение времени начала смены\n\rна предприятии относительно начала\n\rсуток. От –12:00 до "
         L"+12:00 с шагом 10 мин"},
        {shift_duration_, L"Задает продолжительность\n\rсмены на предприятии"},
        {light_level_, L"Задает яркость подсветки ЖКИ. От 0 до 15"},
        {light_delay_,
         L"Задает время автоматического снижения\n\rяркости подсветки ЖКИ с момента последнего\n\rнажатия "
         L"какой-либо из кнопок.\n\rОт 0 до 1275 с (21 мин 15 с), с шагом 5 с "},
        {mode_,
         L"Определяет, как работает пользовательская\n\rкнопка А: или она переключает экран\n\rКонтроллера на "
         L"отображение двух рабочих\n\rрежимов и обратно, или работает параллельно\n\rс входным каналом 4.06. Если "
         L"в данном\n\rполе выбрано значение «Двойной режим»,\n\rто становятся недоступными флаг "
         L"«Тумблер»\n\rи поле «Текст»"},
        {time_wrap_,
         L"Включает или отключает переход на\n\rлетнее\u00A0/\u00A0зимнее время. Переходы\n\rпроизводились в последнее "
         L"воскресенье\n\rмарта и октября в 3\u00A0часа ночи). Установлен,\n\rснят"},
        {stat_recalc_,
         L"Включает или отключает пересчет значений\n\rхозучетных параметров с достоверностью\n\rменее 100% на "
         L"стопроцентную достоверность"},
        {reg_setup_,
         L"Определяет можно ли изменять настройки\n\rрегуляторов в рабочих режимах и использовать\n\rфункцию "
         L"самонастройки коэффициентов"},
        {blocks_, L"Включает или отключает режим ЗАПРЕТ БЛОКИРОВОК"},
        {blocks_confirm_,
         L"Определяет можно ли снимать блокировки\n\rс памятью, у которых ушла причина\n\rсрабатывания, без "
         L"пароля (из режима\n\rТЕКУЩИЕ СОБЫТИЯ)"},
        {thick_trends_, L"Включает или отключает отображение\n\rтрендов толщиной в две точки"},
        {real_measure_,
         L"Дает возможность отображать барграфы,\n\rодиночные тренды или тренды\n\rс одинаковыми настройками в "
         L"реальных\n\rединицах измерения"},
        {double_msch_,
         L"Изменяет количество динамических\n\rэлементов мнемосхемы с 50 до 100,\n\rуменьшая их общее количество "
         L"с 8 до 4"},
        {set_contr_modif_,
         L"Записывает в Контроллер типы собственных\n\rмодулей, которые были обнаружены при\n\rпоследнем "
         L"включении (инициализации)"},
        {clear_archive_,
         L"Удаляет все события из архива Контроллера,\n\rобнуляет счетчик моточасов, фиксирует\n\rданное "
         L"событие в архиве"},
        {clear_calc_, L"Присваивает параметрам хозучета нулевые\n\rзначения, фиксирует данное событие в архиве"},
    });
    // Comes last, when the fields are found and their fixed options are in place. Virtual calls
    // made from this body reach the overrides of this class, which they could not do from the base
    // constructor.
    refresh();
}

// Takes this object off the elements in the reverse of the order of attaching, so that an element
// that stays in the page does not call a handler that is gone.
general_editor::~general_editor()
{
    net_type_.detach_event_handler(this);
    for (auto* list : {&off_, &on_})
        for (auto& e : *list)
            e.detach_event_handler(this);
    for (auto* e : {&sound_chan_, &ack_chan_})
        e->detach_event_handler(this);
    for (auto* e : {&clear_calc_, &clear_archive_, &set_contr_modif_, &mode_, &blocks_, &double_msch_})
        e->detach_event_handler(this);
    for (auto* list : {&tumbler_, &enabled_, &off_scale_, &on_scale_})
        for (auto& e : *list)
            e.detach_event_handler(this);
}

const general& general_editor::stored() const
{
    return fam_.gen();
}

void general_editor::store(const general& g)
{
    // The network part is handed over by a call of its own. Both calls take the same settings
    // object, so the two parts stay in step.
    fam_.set_gen(g);
    fam_.set_net(g.net());
}

void general_editor::fill()
{
    const hl::element ack = ack_chan_.find_first("popup");
    // The copy is another handle to the same popup and is there to call a non-const method.
    // Clearing first keeps a repeated fill from listing each channel twice.
    hl::element(ack).clear();
    append_none_option(ack);
    // Acknowledgement can come from a discrete input of the device or from a discrete external
    // channel, so both kinds go into one list after the "none" option. The sound list below offers
    // outputs.
    add_input_options(ack, fam_, 1, false, is_dsc_input);
    add_extern_options(ack, fam_, 1, false, is_discrete_extern);
    const hl::element sound = sound_chan_.find_first("popup");
    hl::element(sound).clear();
    append_none_option(sound);
    add_output_options(sound, fam_, 1, false);
}

void general_editor::show(const general& g)
{
    show_user_units(units_, g, general::FIRST_USER_EU, general::USER_EU_COUNT);
    set_control_value(shift_duration_, hl::value(int(g.shift_len())));
    // A start the list does not offer is kept as its own option.
    set_kept_choice(shift_begin_, g.shift_start());
    set_checked(thick_trends_, g.is_thick_trends());
    set_control_value(light_level_, hl::value(int(g.light_level())));
    set_control_value(light_delay_, hl::value(int(g.light_delay())));
    set_checked(blocks_, g.is_blocks_enabled());
    set_checked(blocks_confirm_, g.is_blocks_confirm_enabled());
    set_checked(time_wrap_, g.is_time_wrap());
    set_checked(stat_recalc_, g.is_stat_recalc());
    set_checked(reg_setup_, g.is_reg_setup());
    set_checked(real_measure_, g.is_real_measure());
    set_checked(double_msch_, g.is_double_msch());
    // Remembers the value the box was last given or allowed to take; on_event compares against it
    // and returns to it when the user refuses.
    double_msch_state_ = g.is_double_msch();
    // An earlier answer does not cover the settings shown now, so commit has to ask again if they
    // change the layout.
    double_msch_asked_ = false;
    if (mode_) {
        // Only button 0 has a mode on the page, so the others' modes are not shown.
        set_control_value(mode_, hl::value(int(g.butt(0).mode().value())));
        show_button_flags(enabled_, tumbler_, g, general::BUTTONS);
        for (unsigned j = 0; j < general::BUTTONS && j < text_.size(); ++j)
            set_control_value(text_[j], hl::value(g.butt(j).text()));
    }
    show_delays(on_, on_scale_, g.delays_on());
    show_delays(off_, off_scale_, g.delays_off());
    if (net_type_) {
        const protocol::params& port = g.net_params();
        set_control_value(net_type_, hl::value(checked_key<protocol_type_definition>(port.type().value())));
        set_control_value(net_number_, hl::value(int(port.addr())));
        serial_fields{net_baud_, net_parity_, net_stopbits_}.show(port);
        set_control_value(net_byteorder_, hl::value(checked_key<protocol_byteorder_definition>(
                                              entries(protocol_byteorder_definition::normal()),
                                              port.byteorder().value(), [](const auto& e) { return e.value; })));
        set_checked(ack_net_devs_, g.is_ack_net());
        set_control_value(net_sync_, hl::value(int(g.time_sync())));
    }
    // The device's flag, not the settings': a pasted general leaves it as it is.
    set_checked(net_slave_, fam_.is_slave());
    // Stored as the channel number + 1; one the list does not offer shows by its name.
    set_select_value(ack_chan_, int(g.ack_chan()), channel(int(g.ack_chan() - 1)).global_name());
    // For example, a stored 5 selects option 5, and the name to fall back on is that of channel 4.
    set_select_value(sound_chan_, int(g.sound_chan()), channel(int(g.sound_chan() - 1)).global_name());
    // Must follow all the assignments above, since it reads the protocol, mode and flags back from
    // the fields.
    update_states();
}

general general_editor::read() const
{
    // Starts from a copy of the device's settings, not from blank ones, so a setting without a
    // field here keeps its value through a read and store.
    general g = fam_.gen();
    read_user_units(units_, g, general::FIRST_USER_EU, general::USER_EU_COUNT);
    // The stored delays go in beside the fields as the base for the result.
    g.set_delays_on(read_delays(on_, on_scale_, g.delays_on()));
    g.set_delays_off(read_delays(off_, off_scale_, g.delays_off()));
    // One test covers both shift fields, which leave the page together; without them the stored
    // shift stays.
    if (shift_duration_) {
        g.set_shift_len(unsigned(int_of(shift_duration_)));
        g.set_shift_start(int_of(shift_begin_));
    }
    g.set_thick_trends(is_checked(thick_trends_));
    if (blocks_) {
        g.set_blocks_enabled(is_checked(blocks_));
        g.set_blocks_confirm_enabled(is_checked(blocks_confirm_));
    }
    g.set_reg_setup(is_checked(reg_setup_));
    // Clamped before the conversion: -3 turned straight into a 32-bit unsigned would be
    // 4294967293, and here it becomes 0. An empty field also gives 0.
    g.set_light_level(unsigned(std::max(0, int_of(light_level_))));
    g.set_light_delay(unsigned(std::max(0, int_of(light_delay_))));
    g.set_time_wrap(is_checked(time_wrap_));
    if (stat_recalc_)
        g.set_stat_recalc(is_checked(stat_recalc_));
    g.set_real_measure(is_checked(real_measure_));
    g.set_double_msch(is_checked(double_msch_));
    if (net_type_) {
        // The port over the stored one: what the page does not show stays.
        protocol::params port = g.net_params();
        port.set_type(protocol::params::type_t(unsigned(std::max(0, int_of(net_type_)))));
        port.set_addr(static_cast<unsigned char>(std::max(0, int_of(net_number_))));
        serial_fields{net_baud_, net_parity_, net_stopbits_}.read(port);
        port.set_byteorder(
            enum_of_key<protocol_byteorder_definition>(net_byteorder_, [](const auto& e) { return e.value; }));
        g.set_net_params(port);
        // One test covers the acknowledgement flag and the time synchronisation; without it the
        // stored values of both stay.
        if (ack_net_devs_) {
            g.set_ack_net(is_checked(ack_net_devs_));
            g.set_time_sync(unsigned(std::max(0, int_of(net_sync_))));
        }
    }
    // A layout without buttons keeps the ones the settings hold.
    if (!mode_)
        return read_channels(g);
    read_button_flags(enabled_, tumbler_, g, general::BUTTONS);
    for (unsigned j = 0; j < general::BUTTONS; ++j) {
        // b is a copy, so the changes reach the settings only through set_butt at the end of the
        // loop body. Whatever else the button holds is carried along.
        general::button b = g.butt(j);
        // Only button А has a choice of mode.
        b.set_mode(j == 0 ? tagged_enum<button_mode_definition>(unsigned(int_of(mode_)))
                          : tagged_enum<button_mode_definition>(button_mode_definition::custom));
        // A button without a text field keeps its stored text.
        if (j < text_.size())
            b.set_text(field_text(text_[j]));
        g.set_butt(j, b);
    }
    return read_channels(g);
}

// Last step of both exits of read, with or without user buttons. It works on its own copy and
// returns it; a negative choice is stored as 0.
general general_editor::read_channels(general g) const
{
    // A page without the fields keeps the channels the settings hold.
    if (ack_chan_)
        g.set_ack_chan(unsigned(std::max(0, get_int_value(ack_chan_))));
    if (sound_chan_)
        g.set_sound_chan(unsigned(std::max(0, get_int_value(sound_chan_))));
    return g;
}

bool general_editor::slave_changed() const
{
    // The slave flag belongs to the device and not to the general settings, so it is compared with
    // the device directly. A page without the box never counts as changed.
    return net_slave_ && is_checked(net_slave_) != fam_.is_slave();
}

bool general_editor::is_modified()
{
    // Without the second test, a page where only the slave box was switched would count as
    // unmodified.
    return unit_settings_editor::is_modified() || slave_changed();
}

// Derives everything from the current fields and the device and keeps no state of its own, so it
// can be called after any change. Besides enabling fields it shows the delays anew and cuts button
// texts that are too long.
void general_editor::update_states()
{
    enable(blocks_confirm_, is_checked(blocks_));
    if (net_type_) {
        // Both are needed: the profile must have box pages and the current modification must be a
        // box.
        const bool box = fam_.profile().pages.box_pages && fam_.mod().box();
        hl::element(bus_group_).set_style_attribute("display", box ? L"none" : L"block");
        hl::element(light_grp_).set_style_attribute("display", box ? L"none" : L"block");
        // Hidden visibility keeps the place of the field in the layout, whereas display none above
        // closes the gap.
        hl::element(blocks_confirm_).set_style_attribute("visibility", box ? L"hidden" : L"visible");
        enable(net_type_, !box);
        enable(net_slave_, !box);
        // The serial parameters and byte order can be chosen for any protocol but korbus.
        const bool line = int_of(net_type_) != protocol_type_definition::korbus;
        for (const hl::element& e : {net_baud_, net_parity_, net_stopbits_, net_byteorder_})
            enable(e, line);
    }
    enable(real_measure_, fam_.is_tcp_supported());
    enable(double_msch_, fam_.is_tcp_supported());
    reshow_delays(on_, on_scale_);
    reshow_delays(off_, off_scale_);
    // The mode concerns the first button alone, so it opens only while that button is enabled. An
    // empty list counts as not enabled.
    const bool first_enabled = !enabled_.empty() && is_checked(enabled_[0]);
    enable(mode_, first_enabled);
    for (unsigned j = 0; j < enabled_.size() && j < tumbler_.size() && j < text_.size(); ++j) {
        // Button 0 has its own flag and text only in custom mode; the others depend on their
        // enabled flag alone. With button 0 enabled in another mode, its tumbler and text are
        // closed while button 1 stays open.
        const bool custom = j != 0 || int_of(mode_) == button_mode_definition::custom;
        const bool on = is_checked(enabled_[j]) && custom;
        enable(tumbler_[j], on);
        enable(text_[j], on);
        const bool tumbler = is_checked(tumbler_[j]);
        unsigned const width = tumbler ? general::button::TUMBLER_TEXT_WIDTH : general::button::TEXT_WIDTH;
        set_maxlength(text_[j], int(width));
        // The new limit may be below the length of the text already there, so the surplus is cut
        // here. The cut part does not return when the tumbler flag is switched back.
        if (const std::wstring t = field_text(text_[j]); t.size() > width)
            set_control_value(text_[j], hl::value(t.substr(0, width)));
    }
    enable(ack_chan_, fam_.is_sntp_supported());
    enable(sound_chan_, fam_.is_sntp_supported());
}

// Only asks and changes nothing; the schemes are cut in commit. It answers true without a question
// when nothing would be lost.
bool general_editor::confirm_double_msch(bool on)
{
    const msch_list& schemes = fam_.mschs();
    platform::win::HWND owner = platform::win::window_of(double_msch_);
    if (on) {
        if (schemes.size() <= msch_list::MAX_MSCH_LARGE)
            return true;
        // Names exactly the schemes that commit will drop: with a limit of 4 and 6 schemes, those
        // at indices 4 and 5.
        return confirm(owner,
                       (boost::wformat(L"Количество мнемосхем будет уменьшено до %d\nБудут удалены: %s\nПродолжить?")
                        % msch_list::MAX_MSCH_LARGE % names_from(schemes, msch_list::MAX_MSCH_LARGE))
                           .str());
    }
    // Going back to the small layout, the number of schemes is no problem but their length is.
    // Schemes over the element limit are listed; one exactly at the limit loses nothing and is not
    // named.
    std::vector<std::wstring> large;
    for (unsigned i = 0; i < schemes.size(); ++i)
        if (schemes[i].size() > msch::MAX_ELEMENTS_SMALL)
            large.push_back(schemes[i].name());
    if (large.empty())
        return true;
    return confirm(owner, (boost::wformat(L"%s: количество элементов будет уменьшено до %d\nПродолжить?")
                           % boost::algorithm::join(large, L", ") % msch::MAX_ELEMENTS_SMALL)
                              .str());
}

void general_editor::commit()
{
    // The page is read once, before any question. Refusing the scheme change drops only that flag,
    // and the other settings are still stored.
    general g = read();
    // Schemes shrink only when the layout the firmware uses changes, and after the question (a
    // pasted setting has not been asked about yet); "no" keeps the device's flag.
    const bool doubled = fam_.is_double_msch(g);
    // Compares the layouts in effect, as the device works them out for the new and the current
    // settings, not the bare flags. A flag that makes no difference to the layout leads to no
    // question and no cutting.
    if (doubled != fam_.is_double_msch()) {
        if (double_msch_asked_ || confirm_double_msch(doubled)) {
            msch_list& schemes = fam_.mschs();
            if (doubled) {
                // The size test keeps resize from adding schemes when there are fewer than the
                // limit; the ones dropped are at the end.
                if (schemes.size() > msch_list::MAX_MSCH_LARGE)
                    schemes.resize(msch_list::MAX_MSCH_LARGE);
            } else {
                for (unsigned i = 0; i < schemes.size(); ++i)
                    if (schemes[i].size() > msch::MAX_ELEMENTS_SMALL)
                        schemes[i].resize(msch::MAX_ELEMENTS_SMALL);
            }
        } else {
            // The flag is put back in the settings about to be stored, and then in the box and the
            // remembered state, so that page and device agree after a refusal.
            g.set_double_msch(fam_.gen().is_double_msch());
            set_checked(double_msch_, g.is_double_msch());
            double_msch_state_ = g.is_double_msch();
        }
    }
    store(g);
    // The slave flag changes which channels exist: it reaches the device with the commit.
    if (slave_changed())
        fam_.set_slave(is_checked(net_slave_));
}

bool general_editor::navigate(const unit::validator::record& r)
{
    // Records about other units are left to other pages. The cast also gives null for a record
    // without a source.
    if (!dynamic_cast<const general*>(r.source()))
        return false;
    // The place in the list answers to the cause, and an empty element holds the place of a cause
    // without a field here. So light_level_ is at index 3 on a page with port fields and at 0 on
    // one without, while shift_begin_ is at 5 on both.
    if (net_type_)
        return focus_field_of(r.cause(),
                              {hl::element(), net_number_, net_sync_, light_level_, light_delay_, shift_begin_});
    return focus_field_of(r.cause(), {light_level_, light_delay_, ack_chan_, sound_chan_, hl::element(), shift_begin_});
}

void general_editor::check_controller(protocol& p) const
{
    // The type and the sign are taken when the check runs, so they follow the device's
    // modification at that moment.
    check_sign(p, modif(fam_.profile()), fam_.mod().ver().sign);
}

void general_editor::run(const hl::element& clicked, const controller_action& action)
{
    run_controller_action(clicked, dev_, action);
}

// Returns true for the events it has dealt with and false for the rest.
bool general_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    auto in = [&target](const std::vector<hl::element>& list) {
        return std::find(list.begin(), list.end(), target) != list.end();
    };
    // The three actions on the controller share this check, so none of them is started without it.
    const controller_check check = [this](protocol& p) { check_controller(p); };
    if (cmd == hl::BUTTON_CLICK) {
        if (target == set_contr_modif_)
            run(target, save_modification_action(check));
        else if (target == clear_archive_)
            run(target, clear_archive_action(check));
        else if (target == clear_calc_)
            run(target, clear_accounting_action(check));
        else
            return false;
        return true;
    }
    if (cmd == hl::BUTTON_STATE_CHANGED && target == double_msch_) {
        const bool on = is_checked(double_msch_);
        // An event that brings the value already accepted asks nothing. On a refusal the box
        // returns to that value.
        if (on != double_msch_state_) {
            if (confirm_double_msch(on)) {
                double_msch_state_ = on;
                // Tells commit that the user has already agreed, so the same question does not
                // come twice.
                double_msch_asked_ = true;
            } else
                set_checked(double_msch_, double_msch_state_);
        }
        return true;
    }
    if (cmd == hl::BUTTON_STATE_CHANGED && (target == blocks_ || in(enabled_) || in(tumbler_))) {
        update_states();
        return true;
    }
    // A channel chosen replaces one shown by its name only (a channel the list does not offer).
    if (cmd == hl::SELECT_SELECTION_CHANGED && (target == ack_chan_ || target == sound_chan_)) {
        hl::element(target).remove_attribute("value");
        return true;
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED
        && (target == mode_ || (net_type_ && target == net_type_) || in(on_scale_) || in(off_scale_))) {
        // A new mode, protocol or scale changes which fields are open or how the delays are shown.
        // The test on net_type_ keeps a page without port fields from matching an empty element.
        update_states();
        return true;
    }
    return false;
}

bool general_editor::on_focus(hl::element, hl::element target, unsigned cmd)
{
    // The sinking phase passes through the parents before the field itself. Other focus events
    // need no work here.
    if (cmd != (hl::FOCUS_LOST | hl::SINKING))
        return false;
    // Both lists are tried, since the event does not say whether the field left is an on or an off
    // delay. The result is false in either case, so the focus change goes on to other handlers.
    reshow_left_delay(target, on_, on_scale_);
    reshow_left_delay(target, off_, off_scale_);
    return false;
}

} // namespace kit::family53
