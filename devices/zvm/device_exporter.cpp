/*
 * Prints the settings of a zvm2 as headings and rows, with one function for each unit.
 * write_report pairs the address of a unit with its function and hands the list to write_frame,
 * along with the unit asked for. The functions only read the device and write to the stream, so
 * they share no state and can run singly.
 */
#include "device_exporter.hpp"
#include "zvm/kit_names.hpp"

#include "report/report.hpp"
#include "zvm2.hpp"

namespace zvm {

namespace {

void export_modif(std::ostream& out, zvm2 const& dev)
{
    modif const& m = dev.mod();
    h2(out, fmt(L"%1% Версия ПО %2%", m.str(), std::wstring(firmware)));
    wchar_t const* const models[] = {L"ЗВМ-12Б.Ж", L"ЗВМ-24Б.Ж", L"ЗВМ-12Б.Ж-Ф"};
    // Types 0 to 2 pick a name; a higher one prints an empty name instead of reading past the
    // array.
    row(out, L"Исполнение: %1%", m.lamp_type() < 3 ? models[m.lamp_type()] : L"");
    row(out, L"Количество входов: %1%", m.input_count());
}

void export_general(std::ostream& out, zvm2 const& dev)
{
    general const& g = dev.gen();
    h2(out, L"Подключение");
    row(out, L"Вид подключения: %1%", g.mode().title());
    // The device's own address is printed for a slave alone; a master's report gives an address
    // with each network channel in export_nets.
    if (g.mode() == net_mode_definition::slave)
        row(out, L"Адрес устройства: %1%", unsigned(g.addr()));
    h2(out, L"Прочие настройки");
    row(out, L"Разрешить конфигурирование с передней панели: %1%", exporter::boolstr(g.is_conf_enabled()));
    row(out, L"Звук: %1%", g.sound().title());
}

void export_inputs(std::ostream& out, zvm2 const& dev)
{
    for (unsigned i = 0; i < dev.inps().size(); ++i) {
        auto const& in = dev.inps()[i];
        h3(out, exporter::channel_caption(in.name(), L"", L"", in.is_enabled()));
        // A disabled channel keeps its caption, so the report still lists it, but its settings are
        // left out.
        if (!in.is_enabled())
            continue;
        row(out, L"Тип контактов: %1%", in.is_nz() ? L"НЗ" : L"НР");
        row(out, L"Самоотключение от опроса: %1%", exporter::boolstr(in.is_self()));
        row(out, L"Задержка включения: %1% с", real_str(in.del_on().val()));
        row(out, L"Задержка отключения: %1% с", real_str(in.del_off().val()));
    }
}

void export_outputs(std::ostream& out, zvm2 const& dev)
{
    for (unsigned i = 0; i < dev.outs().size(); ++i) {
        output const& o = dev.outs()[i];
        h3(out, exporter::channel_caption(o.name(), L"", L"", o.is_enabled()));
        if (!o.is_enabled())
            continue;
        row(out, L"Вид сигнализации: %1%", o.alarm().title());
        row(out, L"Задержка срабатывания: %1% с", real_str(o.del_on().val()));
        row(out, L"Время принудительного отключения: %1% с", real_str(o.del_off().val()));
        row(out, L"Формула срабатывания: %1%", o.trigger_str());
    }
}

void export_nets(std::ostream& out, zvm2 const& dev)
{
    bool const master = dev.mode() == net_mode_definition::master;
    for (unsigned i = 0; i < dev.net_inps().size(); ++i) {
        auto const& n = dev.net_inps()[i];
        h3(out, exporter::channel_caption(n.name(), L"", L"", n.is_enabled()));
        if (!n.is_enabled())
            continue;
        // Device address and channel number are printed only for a master, whose entries name
        // channels of other controllers; the channel type is printed in either mode.
        if (master) {
            row(out, L"Адрес устройства подчиненного контроллера: %1%", n.devnum());
            row(out, L"Номер канала: %1%", n.devpos());
        }
        row(out, L"Тип канала: %1%", n.is_dsc() ? L"Дискретный" : L"Аналоговый");
    }
}

} // namespace

// The network section only when the connection mode has a list.
void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    // The cast to a reference throws std::bad_cast for a device of another type, before anything
    // is written.
    auto const& d = dynamic_cast<zvm2 const&>(dev);
    using writer = void (*)(std::ostream&, zvm2 const&);
    // The addresses are those of the units inside d, not of copies, so they can be compared with
    // which.
    std::vector<std::pair<unit const*, writer>> parts = {
        {&d.mod(), export_modif}, {&d.gen(), export_general}, {&d.inps(), export_inputs}, {&d.outs(), export_outputs}};
    if (d.mode() != net_mode_definition::single)
        parts.push_back({&d.net_inps(), export_nets});
    std::vector<report_section> sections;
    // The function pointer is copied under a new name, as C++17 does not let a lambda capture a
    // structured binding directly. The device is held by reference, so the sections must not be
    // used after this call.
    for (auto const& [part, write] : parts)
        sections.push_back({part, [&d, w = write](std::ostream& o) { w(o, d); }});
    write_frame(out, dev, which, sections, natural_tables);
}

} // namespace zvm
