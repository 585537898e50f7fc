/*
 * Writes the configuration report of one controller as a series of sections, one per unit of the
 * device. write_report pairs each unit with the function that prints it, wraps both in a section
 * and hands the list to write_frame. The printing functions keep no state: they take the stream
 * and the device and read the settings through const accessors. Outputs and external channels
 * print themselves through their own report methods, while the other units are laid out here.
 */
#include "device_exporter.hpp"
#include "korda77l/kit_names.hpp"

#include "korda77l.hpp"
#include "report/report.hpp"

namespace korda77l {

namespace {

void export_modif(std::ostream& out, korda77l const& dev)
{
    modif const& m = dev.mod();
    h2(out, fmt(L"%1% Версия ПО %2%", m.str(), std::wstring(firmware)));
    wchar_t const* const models[] = {L"ЗВМ-12Б.Ж", L"ЗВМ-24Б.Ж"};
    // The index is tested first because the array holds two names: type 1 prints ЗВМ-24Б.Ж, type 2
    // or above an empty name.
    row(out, L"Исполнение: %1%", m.lamp_type() < 2 ? models[m.lamp_type()] : L"");
    row(out, L"Количество входов: %1%", m.input_count());
}

void export_line(std::ostream& out, wchar_t const* title, protocol::params const& p)
{
    h3(out, title);
    row(out, L"Протокол %s", p.type().title());
    row(out, L"Скорость, бод %s", protocol::params::baud_t::find_tag(p.baud().value()).rate);
    row(out, L"Четность %s", p.parity().title());
    row(out, L"Стоповые биты %s", p.stopbits().title());
}

void export_general(std::ostream& out, korda77l const& dev)
{
    general const& g = dev.gen();
    h3(out, L"Задержки включения входов, с");
    {
        // The inner block ends this table's life before the next heading is written. Rows are
        // counted by the switch-on delays, so the switch-off list must be at least as long.
        table t(out, {L"№", L"Время включения, с", L"Время отключения, с"});
        for (unsigned i = 0; i < g.delays_on().size(); ++i) {
            t.begin_row();
            t.number_cell(delay_str(g.delays_on()[i]));
            t.number_cell(delay_str(g.delays_off()[i]));
            t.end_row();
        }
    }
    h3(out, L"Общие настройки");
    row(out, L"Адрес устройства в протоколах КОРБАС/MODBUS: %s", unsigned(g.master().addr()));
    row(out, L"IP-адрес контроллера: %s", ascii_text(g.master().tcp_host().to_string()));
    export_line(out, L"Протокол верхнего уровня (разъем ИНТЕРФ.)", g.master());
    export_line(out, L"Протокол нижнего уровня (разъемы ШИНА, LAN)", g.bus());
    h3(out, L"IP-устройства нижнего уровня");
    table t(out, {L"№", L"IP-адрес, с", L"Адрес устройства, с"});
    for (unsigned i = 0; i < g.links().size(); ++i) {
        t.begin_row();
        t.text_cell(ascii_text(g.links()[i].ip().to_string()));
        t.number_cell(std::to_wstring(g.links()[i].addr()));
        t.end_row();
    }
}

// The delays an input chooses, in seconds; the record keeps two bits of each index.
void export_inputs(std::ostream& out, korda77l const& dev)
{
    general const& g = dev.gen();
    for (unsigned i = 0; i < dev.inps().size(); ++i) {
        auto const& in = dev.inps()[i];
        h3(out, exporter::channel_caption(in.name(), L"", L"", in.is_enabled()));
        // A disabled input leaves only its heading in the report.
        if (!in.is_enabled())
            continue;
        row(out, L"Тип контактов: %1%", in.is_nz() ? L"НЗ" : L"НР");
        row(out, L"Самоотключение от опроса: %1%", exporter::boolstr(in.is_self()));
        // Masking with 3 keeps the index in 0 to 3 whatever the input holds: 6 gives 2. Both delay
        // lists need four entries for this.
        row(out, L"Задержка включения: %1% с", delay_str(g.delays_on()[in.del_on() & 3]));
        row(out, L"Задержка отключения: %1% с", delay_str(g.delays_off()[in.del_off() & 3]));
    }
}

void export_outputs(std::ostream& out, korda77l const& dev)
{
    for (unsigned i = 0; i < dev.outs().size(); ++i)
        dev.outs()[i].report(out);
}

void export_nets(std::ostream& out, korda77l const& dev)
{
    for (unsigned i = 0; i < dev.net_inps().size(); ++i) {
        auto const& n = dev.net_inps()[i];
        h3(out, exporter::channel_caption(n.name(), L"", L"", n.is_enabled()));
        if (n.is_enabled())
            row(out, L"Тип канала: %s", n.type().title());
    }
}

void export_ext_chans(std::ostream& out, korda77l const& dev)
{
    for (unsigned i = 0; i < dev.ext_chans().size(); ++i)
        dev.ext_chans()[i].report(out);
}

} // namespace

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    // The reference cast throws std::bad_cast for a device of another type, before anything is
    // written.
    auto const& d = dynamic_cast<korda77l const&>(dev);
    using writer = void (*)(std::ostream&, korda77l const&);
    std::pair<unit const*, writer> const parts[] = {
        {&d.mod(), export_modif},    {&d.gen(), export_general},   {&d.inps(), export_inputs},
        {&d.outs(), export_outputs}, {&d.net_inps(), export_nets}, {&d.ext_chans(), export_ext_chans},
    };
    std::vector<report_section> sections;
    // The lambda holds the device by reference and the writer by value, so a section must not be
    // run after the device is gone.
    for (auto const& [part, write] : parts)
        sections.push_back({part, [&d, w = write](std::ostream& o) { w(o, d); }});
    write_frame(out, dev, which, sections, natural_tables);
}

} // namespace korda77l
