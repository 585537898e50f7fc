/*
 * Writes the device's boards, network, general settings, inputs, outputs and external channels as
 * headings, rows, lists and tables on an output stream. The functions only read the device; its
 * profile and firmware version decide which rows appear, so one code path serves several record
 * layouts. For inputs, export_channel_common runs first and its result tells the caller whether to
 * go on with the part for the input's own type. Small text helpers turn stored indices into names
 * and check the range of unit and link indices, so that a bad index yields an empty or explanatory
 * text.
 */
#include "family53/report_sections.hpp"
#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/input_modules.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/modif.hpp"
#include "family53/net_params.hpp"
#include "family53/network.hpp"
#include "family53/output_modules.hpp"
#include "family53/pulse_input.hpp"
#include "report/general_sections.hpp"
#include "report/report.hpp"

namespace kit::family53 {

// Takes a channel index that counts from zero; callers holding numbers that count from one
// subtract one first.
std::wstring chan_name(int n)
{
    return channel(n).global_name();
}

namespace {

// Nothing remembers the open tag, so each call needs a matching close with the same name on the
// same path.
void open(std::ostream& out, char const* tag)
{
    exporter::open_tag(out, tag);
}

void close(std::ostream& out, char const* tag)
{
    exporter::close_tag(out, tag);
}

// Used for the upper port and the lower bus alike, in both cases only when that side speaks
// Modbus.
void port_rows(std::ostream& out, protocol::params const& p)
{
    row(out, L"Скорость: %1%", p.baud().title());
    row(out, L"Четность: %1%", p.parity().title());
    row(out, L"Стоп-биты: %1%", p.stopbits().title());
}

void modbus_rows(std::ostream& out, family_device const& dev, input const& in, modbus_chan const& c)
{
    text_tag(out, "p", L"Параметры MODBUS");
    open(out, "ul");
    item(out, fmt(L"Тип данных: %s", c.data_type().title()));
    // A serial channel is addressed by its number on the bus; any other net type holds an index
    // into the device's links, which ip_device_str turns into a name or an error text.
    if (c.net_type() == modbus_chan::rs485)
        item(out, fmt(L"Адрес на шине: %1%", unsigned(c.net_addr())));
    else
        item(out, fmt(L"Внешнее IP-устройство: %1%", ip_device_str(dev, c.net_link())));
    item(out, fmt(L"Группа: %1%", c.record_space().title()));
    item(out, fmt(L"Адрес: %1%", unsigned(c.addr())));
    item(out, fmt(L"Отключить групповой опрос: %s", exporter::boolstr(c.group_scan_disabled())));
    auto const* a = dynamic_cast<analog_input const*>(&in);
    // An analog input that emulates a discrete one counts as discrete too, and for both the byte
    // order row is left out.
    bool const discrete = dynamic_cast<discrete_input const*>(&in) || (a && a->is_discrete());
    if (!discrete)
        item(out, fmt(L"Порядок байт: %1%", c.byteorder().title()));
    close(out, "ul");
}

} // namespace

std::wstring eu_str(family_device const& dev, unsigned i)
{
    // An index at or past EU_COUNT gives an empty unit, which the channel captions take as it is.
    return i < general::EU_COUNT ? dev.gen().eu(i) : std::wstring();
}

std::wstring calibr_str(analog_input const& a)
{
    // Each sensor type keeps its calibration in a field of its own, so the type must be checked
    // before one is read. The pn type has a single fixed range, and types not listed give an empty
    // string.
    switch (a.type().value()) {
    case analog_input_definition::tp: return a.tp_calibr().title();
    case analog_input_definition::tr3: return a.tr3_calibr().title();
    case analog_input_definition::tr4: return a.tr4_calibr().title();
    case analog_input_definition::cur: return a.curr_calibr().title();
    case analog_input_definition::pn: return L"20 - 100 кПа";
    default: return {};
    }
}

// Errors come back as text for the report, so callers print the result without checking it. Link
// support is tested before the index, since the index means nothing on a device without links.
std::wstring ip_device_str(family_device const& dev, unsigned index)
{
    if (!dev.is_links_supported())
        return L"ошибка, внешние устройства не поддерживаются";
    // Valid indices run from 0 to MAX_LINKS - 1; MAX_LINKS itself is already refused.
    if (index >= link_list::MAX_LINKS)
        return L"ошибка, неверное IP-устройство";
    return dev.net().links()[index].name();
}

std::wstring extern_device_str(family_device const& dev, unsigned devnum)
{
    // In the short record the numbers from DEVNUM_IP on are bus devices.
    bool const links = dev.profile().ext_chan_record != extern_chan::SHORT_RECORD_SIZE && !dev.profile().ext_bus_codes;
    // Where links apply, one number space holds both kinds: numbers below DEVNUM_IP are bus
    // addresses, and the rest are link indices shifted by it. DEVNUM_IP gives link 0 and DEVNUM_IP
    // + 2 gives link 2.
    if (devnum >= extern_chan::DEVNUM_IP && links)
        return ip_device_str(dev, devnum - extern_chan::DEVNUM_IP);
    return std::to_wstring(devnum);
}

void export_modif(std::ostream& out, family_device const& dev)
{
    modif const& m = dev.mod();
    family_profile const& p = dev.profile();
    // A heading and the list of `count` boards; nothing where the layout has none.
    auto boards = [&out](wchar_t const* heading, unsigned count, auto caption) {
        // Checked before the heading is written, so a layout with no such boards leaves no title
        // over an empty list.
        if (count == 0)
            return;
        h2(out, heading);
        open(out, "ul");
        for (unsigned i = 0; i < count; ++i)
            item(out, caption(i));
        close(out, "ul");
    };
    h2(out, fmt(L"%s Версия ПО %s", m.str(), m.ver_str()));
    if (p.box_variant)
        h3(out, fmt(L"Вид монтажа:  %s", std::wstring(m.box() ? L"Шкафной" : L"Щитовой")));
    boards(L"Собственные входные модули", modif::INT_INP_MODULE_CNT,
           [&](unsigned i) { return fmt(L"ВХ%d: %s", i + 1, m.int_inps(i).title()); });
    // The output slots are not numbered in sequence: index 2 is captioned 5. The array is sized by
    // the module count, so if that count grows without new numbers here, the added slots would be
    // captioned 0.
    unsigned const out_numbers[modif::INT_OUT_MODULE_CNT] = {1, 2, 5, 6};
    boards(L"Собственные выходные модули", modif::INT_OUT_MODULE_CNT,
           [&](unsigned i) { return fmt(L"ВЫХ%d: %s", out_numbers[i], m.int_outs(i).title()); });
    // Some profiles number these boards from one, others from zero; only the caption shifts, while
    // the lookup still uses i.
    boards(L"Внешние входные модули КОРДА-83", p.ext_input_modules,
           [&](unsigned i) { return fmt(L"№%d: %s", i + (p.report.ext_from_one ? 1 : 0), m.ext_inps(i).title()); });
    boards(L"Внешние выходные модули КОРДА-84/77.НФ", p.ext_output_modules,
           [&](unsigned i) { return fmt(L"№%d: %s", i, m.ext_outs(i).title()); });
    // The caption shows the board's network number, which starts at 25: the board with index 0 is
    // 25 and the one with index 3 is 28.
    boards(L"ЗВМ-12Б/24Б", p.etu_modules,
           [&](unsigned i) { return fmt(L"Сетевой №%d: %s", i + 25, m.ext_etu(i).title()); });
}

void export_network(std::ostream& out, family_device const& dev)
{
    network_settings const& n = dev.net();
    protocol::params const& m = n.master();
    protocol::params const& b = n.bus();
    // The byte order and the bus's serial settings come with Modbus on the bus.
    bool const ext_modbus = dev.ver().is_from(dev.profile().gates.ext_modbus);
    bool const mode = dev.profile().network_mode;
    h2(out, L"Общие настройки");
    row(out, L"Сетевой адрес протоколов КОРБАС/MODBUS: %1%", unsigned(m.addr()));
    if (ext_modbus)
        row(out, L"Порядок байт в 32-битных значениях протокола MODBUS: %1%", m.byteorder().title());
    if (dev.is_tcp_supported())
        row(out, L"TCP/IP адрес контроллера: %1%", ascii_text(m.tcp_host().to_string()));
    if (dev.is_mac_supported())
        row(out, L"MAC-адрес контроллера: %1%", ascii_text(n.links().mac_addr().to_string()));
    h2(out, fmt(L"Протокол верхнего уровня: %1%", m.type().title()));
    // The mode row needs both this protocol and a profile that has the mode; Modbus gets its
    // serial settings instead, and any other type shows only its title.
    if (m.type().value() == protocol_type_definition::korbus) {
        if (mode)
            row(out, L"Устройство верхнего уровня: %1%", n.mode().title());
    } else if (m.type().value() == protocol_type_definition::modbus)
        port_rows(out, m);
    h2(out, fmt(L"Протокол нижнего уровня: %1%", b.type().title()));
    if (b.type().value() == protocol_type_definition::korbus) {
        // Either profile flag is enough for the acknowledgement and time rows, while the mode row
        // of the upper level needs network_mode alone. A lower bus on Modbus prints its port rows
        // only from the firmware that the ext_modbus gate names.
        if (mode || dev.profile().ack_and_sync) {
            row(out, L"Квитирование сетевых устройств: %1%", exporter::boolstr(n.is_ack()));
            row(out, L"Синхронизация времени устройств: %1% минут", n.time_sync());
        }
    } else if (b.type().value() == protocol_type_definition::modbus && ext_modbus)
        port_rows(out, b);
    if (dev.is_links_supported()) {
        h2(out, L"IP-устройства нижнего уровня");
        table t(out, {L"", L"Адрес", L"Номер"});
        // All MAX_LINKS entries are listed, filled or not, so a row's place in the table matches
        // the link index that channels refer to.
        for (unsigned i = 0; i < link_list::MAX_LINKS; ++i) {
            t.begin_row();
            t.text_cell(ascii_text(n.links()[i].ip().to_string()));
            t.number_cell(std::to_wstring(n.links()[i].addr()));
            t.end_row();
        }
    }
}

namespace {
// The controller's own port and the bus of the 51-byte general block.
void export_flat_network(std::ostream& out, family_device const& dev)
{
    general const& g = dev.gen();
    protocol::params const& port = g.net_params();
    h2(out, L"Сеть");
    row(out, L"Адрес устройства: %1%", unsigned(port.addr()));
    family_profile const& p = dev.profile();
    // Profiles with flat_reg_setup have no bus part: both the slave row and the whole bus section
    // below depend on this flag.
    bool const bus = !p.flat_reg_setup;
    // The slave state can come from the mounting variant or from the device itself, and either one
    // makes the row say yes.
    if (bus && (p.slave_flag || p.box_variant))
        row(out, L"Подчиненный: %s", exporter::boolstr(dev.mod().box() || dev.is_slave()));
    // The text begins with "Протокол: " itself.
    row(out, L"%1%", port.type_str(false));
    if (!bus)
        return;
    h2(out, L"Шина");
    row(out, L"Квитирование сетевых устройств: %s", exporter::boolstr(g.is_ack_net()));
    row(out, L"Синхронизация времени устройств: %d минут", g.time_sync());
}
} // namespace

void export_general(std::ostream& out, family_device const& dev)
{
    general const& g = dev.gen();
    family_profile const& p = dev.profile();
    export_units_and_delays(out, g);
    if (p.flat_general)
        export_flat_network(out, dev);
    // Exactly one of the two light sections is printed; the first also covers the shift settings,
    // which only these profiles have.
    if (p.shift_and_blocks)
        export_shift_and_light(out, g, L"Время отключения подсветки: %d c");
    else
        export_light(out, g, L"Время отключения подсветки: %d c");
    if (p.user_buttons) {
        h2(out, L"Пользовательские кнопки");
        table t(out, {L"", L"Активна", L"Тумблер", L"Текст"});
        for (unsigned i = 0; i < general::BUTTONS; ++i) {
            general::button const& b = g.butt(i);
            // The row is opened by its bare tag, not by begin_row, because the first of the four
            // columns holds the button's own caption and four cells follow.
            exporter::open_tag(out, "tr");
            // The letters follow one another in the character set, so index 2 gives the third
            // letter. Adding an index makes an integer, and the cast turns it back into a
            // character for the format.
            t.text_cell(fmt(L"Кнопка %c", wchar_t(L'А' + i)));
            t.text_cell(exporter::boolstr(b.is_enabled()));
            t.text_cell(exporter::boolstr(b.is_tumbler()));
            // Only the first button can switch the double screen; in that mode a fixed text
            // replaces its own.
            bool const dscreen = i == 0 && b.mode().value() == button_mode_definition::dscreen;
            t.text_cell(dscreen ? L"Режим «Двойной экран»" : b.text());
            t.end_row();
        }
    }
    h2(out, L"Прочие настройки");
    if (!p.flat_general)
        row(out, L"Отображать тренды увеличенной ширины: %s", exporter::boolstr(g.is_thick_trends()));
    row(out, L"Автоматический переход на зимнее/летнее время: %s", exporter::boolstr(g.is_time_wrap()));
    // The lock rows nest inside this gate: a profile without lt_general prints them if its block
    // is not flat, and a flat one only if it has block_switches.
    if (p.shift_and_blocks) {
        row(out, L"Автоматический пересчёт значений хозучета: %s", exporter::boolstr(g.is_stat_recalc()));
        // The lt blocks and the 50-byte block keep no lock permissions.
        if (!p.lt_general && (p.block_switches || !p.flat_general)) {
            row(out, L"Разрешить блокировки: %s", exporter::boolstr(g.is_blocks_enabled()));
            row(out, L"Разрешить снятие блокировок без пароля: %s", exporter::boolstr(g.is_blocks_confirm_enabled()));
        }
    }
    // This gate comes from module_profile(), which takes no device, unlike the other gates here,
    // which come from the device's own profile.
    if (module_profile().reg_setup)
        row(out, L"Разрешить изменение настроек регуляторов в рабочем режиме: %s", exporter::boolstr(g.is_reg_setup()));
}

// Writes the heading and the rows that kinds of input share. Returns false for a disabled input,
// after its heading, and callers must then skip the rest; true means the part for the input's type
// should follow.
bool export_channel_common(std::ostream& out, family_device const& dev, input const& in)
{
    general const& g = dev.gen();
    h3(out, exporter::channel_caption(in.name(), in.posit(), eu_str(dev, in.eu()), in.is_enabled()));
    if (!in.is_enabled())
        return false;
    // The casts give null for other kinds of input, so the pointers serve both as type tests and
    // as access to the fields of that kind.
    auto const* a = dynamic_cast<analog_input const*>(&in);
    auto const* c = dynamic_cast<calc_input const*>(&in);
    if (a)
        row(out, L"Вид канала: %s", a->type().title());
    else if (dynamic_cast<discrete_input const*>(&in))
        row(out, L"Вид канала: %s", std::wstring(L"Дискретный"));
    else if (dynamic_cast<pulse_input const*>(&in))
        row(out, L"Вид канала: %s", std::wstring(L"Импульсный"));
    else if (c) {
        row(out, L"Вид канала: %s", c->type().title());
        // Task and table calculations have no archive, alarm or delay rows. The result is still
        // true, because export_calcs has their bodies to print.
        if (c->type().value() != calc_type_definition::fml)
            return true;
    }
    // Only a current input can stand in for a discrete one, and the presence of its nested
    // discrete settings is what shows that it does.
    if (a && a->type().value() == analog_input_definition::cur)
        row(out, L"Эмуляция дискретного: %s", exporter::boolstr(a->dsc() != nullptr));
    row(out, L"Отключен от архива: %s", exporter::boolstr(in.is_arch()));
    row(out, L"Отключен от сигнализации: %s", exporter::boolstr(in.is_alarm()));
    // The rows inside describe how the input signals, so they are dropped once it is cut off from
    // the alarm.
    if (!in.is_alarm()) {
        row(out, L"Самоотключение от опроса: %s", exporter::boolstr(in.is_self()));
        if (dev.profile().input_leds)
            row(out, L"Светодиод: %c", wchar_t(L'А' + in.led()));
        if (in.alarm_type().value() != display_type_definition::none)
            row(out, L"Принудительная индикация: %s №%d", in.alarm_type().title(), in.alarm_num());
    }
    // A delay index beyond the four of the table (a hand-edited document) prints no value.
    auto delay = [](delays const& d, unsigned i) { return i < d.size() ? delay_str(d[i]) : std::wstring(); };
    // The input stores indices into the two delay tables of the general settings, not times; the
    // value printed is the table entry, so changing an entry changes it for each input that uses
    // it.
    row(out, L"Задержка включения: %s с", delay(g.delays_on(), in.del_on()));
    row(out, L"Задержка отключения: %s с", delay(g.delays_off(), in.del_off()));
    // A null pointer means the input is not read over Modbus, and then no Modbus list is written.
    if (modbus_chan const* mc = in.modbus())
        modbus_rows(out, dev, in, *mc);
    return true;
}

// Binds the shared set-point printer to this family's limit_kind, for analog inputs and formula
// calculations alike.
void export_limits(std::ostream& out, scaled_input const& in)
{
    export_set_points<limit_kind>(out, in);
}

void export_analog_input(std::ostream& out, family_device const& dev, analog_input const& a)
{
    bool const cur = a.type().value() == analog_input_definition::cur;
    if (dev.profile().scaled_stat)
        row(out, L"Хозучет: %s", a.stat().title());
    // An input read over Modbus does not use the converter, so its period and calibration are
    // printed only without such a channel.
    if (!a.modbus()) {
        // The stored code counts steps of 60 ms from one step up: 0 prints 60 and 3 prints 240.
        row(out, L"Период АЦП: %d мс", (a.adc() + 1) * 60);
        row(out, L"Градуировка: %s", calibr_str(a));
    }
    row(out, L"Пределы шкалы: %s", scale_str(a.sc()));
    row(out, L"Определение обрыва: %s", exporter::boolstr(a.is_break()));
    // With a square scale on a current input the coefficient m is left out; n is printed in all
    // cases.
    if (!(cur && a.is_square()))
        row(out, L"Поправочный коэффициент m: %s", a.m());
    row(out, L"Поправочный коэффициент n: %s", a.n());
    if (cur) {
        row(out, L"Квадратичная шкала: %s", exporter::boolstr(a.is_square()));
        // The tolerances in milliamperes are shown only for the calibration with code 0.
        if (a.curr_calibr().value() == 0) {
            row(out, L"Нижний допуск по шкале: %s мА", real_str(a.oversize().low()));
            row(out, L"Верхний допуск по шкале: %s мА", real_str(a.oversize().high()));
        }
    }
    export_limits(out, a);
    // The doubled percent sign is an escape in the format string and prints as one.
    if (a.hyster())
        item(out, fmt(L"Ручной гистерезис: %s%%", real_str(a.hyster_value())));
    // Zero means no filtering, and the row is left out instead of showing 0.
    if (a.filter() != 0)
        row(out, L"Время фильтрации: %s с", a.filter());
}

void export_discrete_input(std::ostream& out, discrete_input const& d)
{
    row(out, L"Тип контактов: %s", std::wstring(d.is_nz() ? L"НЗ" : L"НР"));
    // A nonzero number makes this input the acknowledge button of an external panel. The
    // signalling rows do not apply to it, hence the early return.
    if (d.butt() != 0) {
        row(out, L"Кнопка квитирования внешнего табло: КН%d", d.butt());
        return;
    }
    row(out, L"Вид сигнализации: %s", d.limit().tag());
    row(out, L"Информационное значение уставки: %s", d.limit_val());
    // The row appears only when the hour counter is on, which is why its value can be a constant.
    if (d.is_moto())
        row(out, L"Счетчик моточасов: %s", exporter::boolstr(true));
}

void export_pulse_input(std::ostream& out, pulse_input const& p)
{
    row(out, L"Частота: %s", real_str(p.freq()));
    row(out, L"Нарастающий итог: %s", exporter::boolstr(p.is_total()));
    row(out, L"Уставка: %s", p.lim());
    // The reset channel counts from one: 3 is looked up as index 2, and 0 reaches chan_name as -1.
    row(out, L"Принудительный сброс: %s", chan_name(int(p.clear_chan() - 1)));
}

void export_inputs(std::ostream& out, family_device const& dev)
{
    input_modules const& mods = dev.inps();
    for (unsigned m = 0; m < mods.size(); ++m) {
        input_module const& mod = mods[m];
        if (mod.empty())
            continue;
        h2(out, mod.descr(dev.mod()));
        for (unsigned i = 0; i < mod.size(); ++i) {
            input const& in = mod[i];
            // Disabled inputs end here with their heading alone.
            if (!export_channel_common(out, dev, in))
                continue;
            auto const* a = dynamic_cast<analog_input const*>(&in);
            // An emulating analog input hands over its nested discrete settings. Both pointers are
            // then set, so d must be tested before a; otherwise the input would be printed with
            // its analog rows. An input of another kind leaves a null and goes on to the pulse
            // test.
            discrete_input const* d = a && a->is_discrete() ? a->dsc() : dynamic_cast<discrete_input const*>(&in);
            if (d)
                export_discrete_input(out, *d);
            else if (a)
                export_analog_input(out, dev, *a);
            else if (auto const* p = dynamic_cast<pulse_input const*>(&in))
                export_pulse_input(out, *p);
        }
    }
}

void export_output(std::ostream& out, output const& o)
{
    h3(out, exporter::channel_caption(o.name(), o.posit(), L"", o.is_enabled()));
    if (!o.is_enabled())
        return;
    auto const type = o.type().value();
    row(out, L"Вид канала: %s", o.type().title());
    // A PWM output shows nothing but its type; the inversion, alarm, delay and formula rows belong
    // to the other kinds.
    if (type == out_type_definition::pwm)
        return;
    row(out, L"Инверсия: %s", exporter::boolstr(o.is_invers()));
    row(out, L"Отключен от архива: %s", exporter::boolstr(o.is_arch()));
    row(out, L"Отключен от сигнализации: %s", exporter::boolstr(o.is_alarm()));
    if (!o.is_alarm() && o.alarm_type().value() != display_type_definition::none)
        row(out, L"Принудительная индикация: %s №%d", o.alarm_type().title(), o.alarm_num());
    if (type == out_type_definition::signal) {
        text_tag(out, "p", L"Параметры сигнала");
        open(out, "ul");
        item(out, fmt(L"Тип: %s", o.signal().title()));
        item(out, fmt(L"Вид прерывания: %s", o.stop().title()));
        // A sound signal has no choice of acknowledgement by one press, so that item is skipped
        // for it.
        if (o.signal().value() != signal_type_definition::sound)
            item(out, fmt(L"Квитирование одним нажатием: %s", exporter::boolstr(o.is_confirm())));
        item(out, fmt(L"номер внешнего табло: %s", o.butt()));
        close(out, "ul");
    }
    if (type == out_type_definition::block)
        item(out, fmt(L"Блокировка с памятью: %s", exporter::boolstr(o.is_memblock())));
    row(out, L"Задержка срабатывания: %s с", delay_str(o.del_on()));
    // A block output has a switch-on delay but no forced switch-off time.
    if (type != out_type_definition::block)
        row(out, L"Время принудительного отключения: %s с", delay_str(o.del_off()));
    // Each of the two logic slots holds either an algorithm or a formula, and is_algo must be
    // asked first to know which one to read. Slot 0 switches the output on, slot 1 switches it
    // off.
    auto logic = [&](unsigned i) { return o.is_algo(i) ? o.alg(i).str() : o.fml(i).str(); };
    row(out, L"Формула срабатывания: %s", logic(0));
    // Only a discrete output has a switch-off condition of its own, so slot 1 is not read for the
    // others.
    if (type == out_type_definition::discrete)
        row(out, L"Формула отключения: %s", logic(1));
}

void export_analog_output(std::ostream& out, analog_output const& ao)
{
    h3(out, ao.name() + L" - " + exporter::enabled_str(ao.is_enabled()));
    // The channel number is passed on as it stands, without the subtraction used for numbers that
    // count from one.
    if (ao.is_enabled())
        row(out, L"Канал: %s", chan_name(int(ao.chan())));
}

void export_outputs(std::ostream& out, family_device const& dev)
{
    output_modules const& outs = dev.outs();
    for (unsigned m = 0; m < outs.size(); ++m) {
        if (outs[m].size() == 0)
            continue;
        h2(out, outs[m].name());
        for (unsigned i = 0; i < outs[m].size(); ++i)
            export_output(out, outs[m][i]);
    }
    // Analog output boards are kept apart from the others and follow them in the report; empty
    // boards of either sort get no heading.
    for (unsigned m = 0; m < outs.asize(); ++m) {
        analog_output_module const& am = outs.aouts(m);
        if (am.empty())
            continue;
        h2(out, am.name());
        for (unsigned i = 0; i < am.size(); ++i)
            export_analog_output(out, am[i]);
    }
}

void export_extern_chan(std::ostream& out, family_device const& dev, extern_chan const& c)
{
    auto const type = c.type().value();
    // An output has no engineering unit, so its unit index is not looked up.
    std::wstring const eu = type == extern_chan_type_definition::output ? std::wstring() : eu_str(dev, c.eu());
    // There is no separate enable flag: a device number of zero marks the channel as unused, and
    // the caption shows it as disabled.
    h3(out, exporter::channel_caption(c.name(), c.pos(), eu, c.devnum() != 0));
    if (c.devnum() == 0)
        return;
    // The short record's channels have no scale, and their number lines a blank before the colon.
    bool const brief = dev.profile().ext_chan_record == extern_chan::SHORT_RECORD_SIZE;
    bool const blank = brief || dev.profile().ext_bus_codes;
    row(out, L"Тип канала: %s", c.type().title());
    row(out, blank ? L"Номер внешнего устройства : %s" : L"Номер внешнего устройства: %s",
        extern_device_str(dev, c.devnum()));
    // The position is stored from zero and shown from one, so 0 prints as 1.
    row(out, blank ? L"Канал внешнего устройства : %s" : L"Канал внешнего устройства: %s", c.devpos() + 1);
    row(out, L"Отключен от архива: %s", exporter::boolstr(c.is_arch()));
    row(out, L"Отключен от сигнализации: %s", exporter::boolstr(c.is_alarm()));
    // In the short record an analog channel gets no further row, as it keeps no scale; in the
    // longer one its scale limits are printed. Discrete channels show the normally closed flag and
    // the rest show inversion, both read from is_inv.
    if (brief) {
        if (type == extern_chan_type_definition::discrete)
            row(out, L"Нормально замкнутый: %s", exporter::boolstr(c.is_inv()));
        else if (type != extern_chan_type_definition::analog)
            row(out, L"Инверсия: %s", exporter::boolstr(c.is_inv()));
    } else if (type == extern_chan_type_definition::analog)
        row(out, L"Пределы шкалы: %s", scale_str(c.sc()));
    else if (type == extern_chan_type_definition::discrete)
        row(out, L"Нормально замкнутый: %s", exporter::boolstr(c.is_inv()));
    else
        row(out, L"Инверсия: %s", exporter::boolstr(c.is_inv()));
}

void export_extern_chans(std::ostream& out, family_device const& dev)
{
    // Unused channels are passed on too, so the list shows every slot, if only by its heading.
    for (unsigned i = 0; i < dev.exts().size(); ++i)
        export_extern_chan(out, dev, dev.exts()[i]);
}

void export_net_params(std::ostream& out, family_device const& dev)
{
    net_params const& nets = dev.nets();
    // A device without such parameters gets one line saying so, and no list is opened.
    if (nets.empty()) {
        row(out, L"%1% отсутствуют", nets.name());
        return;
    }
    open(out, "ul");
    // Zero means no channel is assigned and the entry is skipped; other numbers count from one, so
    // 5 is named as index 4.
    for (unsigned i = 0; i < nets.size(); ++i)
        if (nets[i].chan() != 0)
            item(out, fmt(L"%s: %s", nets[i].name(), chan_name(int(nets[i].chan() - 1))));
    close(out, "ul");
}

} // namespace kit::family53
