/*
 * Writes the general settings and the network settings of a device into the report. Which blocks
 * appear depends on the module profile: export_general reads it from the device it is given, while
 * export_network has no device and calls module_profile() instead. The network part prints port
 * settings only where the chosen protocol uses them, and ends with the external devices.
 */
#include "report/general_sections.hpp"
#include "report/control_sections.hpp"
#include "report/report.hpp"

#include "model/general.hpp"
#include "model/module_profile.hpp"

namespace kit {

namespace {

void export_port(std::ostream& out, protocol::params const& p)
{
    row(out, L"Скорость: %1%", p.baud().title());
    row(out, L"Четность: %1%", p.parity().title());
    row(out, L"Стоп-биты: %1%", p.stopbits().title());
}

} // namespace

// Turns tens of minutes into an offset from midnight, which lies 720 minutes after the starting
// noon. For example, 66 gives 660 minutes, 60 before midnight, so "-01:00"; 75 gives 750 and
// "+00:30". The sign is held apart from the distance, so the division and remainder work on a
// number that is not negative.
std::wstring shift_start_str(int v)
{
    int const m = 10 * v;
    wchar_t const sign = m < 720 ? L'-' : m > 720 ? L'+' : L' ';
    int const d = m < 720 ? 720 - m : m - 720;
    return fmt(L"%c%02d:%02d", sign, d / 60, d % 60);
}

void export_general(std::ostream& out, control_device const& dev, general const& g)
{
    // The format string carries the unit, minutes here, because the shared template prints the
    // delay as it is stored.
    export_shift_and_light(out, g, L"Время отключения подсветки: %d мин");
    if (dev.profile().alarm_channels) {
        h2(out, L"Дублирование средств сигнализации");
        // Both alarm channels are stored as id plus one, so one is taken off before the name is
        // looked up.
        row(out, L"Кнопка квитирования: %1%", chan_name(int(g.ack_chan() - 1)));
        row(out, L"Пьезоизлучаетель: %1%", chan_name(int(g.sound_chan() - 1)));
    }
    // Both profile flags must be set: one for the locks themselves and one for showing them.
    if (dev.profile().general_locks && dev.profile().report_locks) {
        h2(out, L"Блокировки");
        row(out, L"Разрешить блокировки: %s", exporter::boolstr(g.is_blocks_enabled()));
        row(out, L"Снятие блокировок без пароля: %s", exporter::boolstr(g.is_blocks_confirm_enabled()));
    }
    h2(out, L"Прочие настройки");
    row(out, L"Автоматический переход на зимнее/летнее время: %s", exporter::boolstr(g.is_time_wrap()));
    row(out, L"Автоматический пересчёт значений хозучета: %s", exporter::boolstr(g.is_stat_recalc()));
    if (dev.profile().regulators != 0)
        row(out, L"Изменение настроек регулятора в рабочем режиме: %s", exporter::boolstr(g.is_reg_setup()));
    row(out, L"Отключение звука клавиатуры: %s", exporter::boolstr(g.key_sound_off()));
}

void export_extern_device(std::ostream& out, extern_device const& d)
{
    h3(out, fmt(L"%s: %s", d.name(), std::wstring(d.is_enabled() ? L"" : L"отключено")));
    if (!d.is_enabled())
        return;
    // An enabled device with another connection type shows its heading alone.
    switch (d.net_type()) {
    case extern_device::bus:
        row(out, L"Разъем: ШИНА");
        row(out, L"Адрес устройства: %1%", d.addr());
        break;
    case extern_device::lan:
        row(out, L"Разъем: LAN");
        row(out, L"Адрес устройства: %1%", d.addr());
        row(out, L"Протокол: %1%", d.type().title());
        text_tag(out, "p", L"IP : " + ascii_text(d.ip().to_string()));
        break;
    default: break;
    }
}

void export_network(std::ostream& out, network_settings const& net)
{
    // The master settings describe the lower-level protocol and also hold the controller's IP
    // address and the byte order; the slave settings describe the upper level.
    protocol::params const& master = net.master();
    protocol::params const& slave = net.slave();
    text_tag(out, "h1", L"Общие настройки");
    row(out, L"Адрес устройства в протоколах КОРБАС: %1%", unsigned(net.netnum_kor()));
    row(out, L"Адрес устройства в протоколах MODBUS: %1%", unsigned(net.netnum_mod()));
    row(out, L"TCP/IP адрес контроллера: %1%", ascii_text(master.tcp_host().to_string()));
    row(out, L"MAC адрес контроллера: %1%", ascii_text(net.mac_addr().to_string()));
    row(out, L"Порядок байт в 32-битных значениях протокола MODBUS: %1%", master.byteorder().title());
    h2(out, fmt(L"Протокол верхнего уровня: %1%", slave.type().title()));
    if (slave.type().value() == protocol_type_definition::modbus)
        export_port(out, slave);
    h2(out, fmt(L"Протокол нижнего уровня: %1%", master.type().title()));
    // Acknowledgement and time synchronisation are shown for korbus and port settings for modbus;
    // another protocol adds no rows.
    if (master.type().value() == protocol_type_definition::korbus) {
        row(out, L"Квитирование сетевых устройств: %1%", exporter::boolstr(net.is_ack()));
        row(out, L"Синхронизация времени устройств: %1% минут", net.time_sync());
    } else if (master.type().value() == protocol_type_definition::modbus) {
        export_port(out, master);
    }
    if (!module_profile().report.extern_devices)
        return;
    h2(out, L"Внешние устройства");
    extern_devices const& devs = net.ext_dev();
    // Goes through all slots, so an unused one still appears, with a heading that marks it as
    // disabled.
    for (unsigned i = 0; i < extern_devices::MAX_EXT_DEVICES; ++i)
        export_extern_device(out, devs[i]);
}

} // namespace kit
