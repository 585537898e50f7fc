/*
 * Turns a controller configuration into HTML sections for the modification, the general settings,
 * the inputs and the outputs. write_report pairs each of these units with a free function that
 * prints it and hands the pairs to write_frame along with the caller's choice of unit. The writers
 * take the device by const reference and keep no state between them. The input and output writers
 * also read the general settings, for delay times and enabled modes, so a change there alters
 * their sections too.
 */
#include "device_exporter.hpp"
#include "korda77nf/kit_names.hpp"

#include "korda77nf.hpp"
#include "report/report.hpp"

namespace korda77nf {

namespace {

using wm = work_mode_definition;

// "нет" for no input, else the input's name.
std::wstring chan_name(input_ref n)
{
    // References count from one because 0 is taken for "no input", while input::name counts from
    // zero: reference 1 gives input::name(0).
    return n == 0 ? std::wstring(L"нет") : input::name(n - 1);
}

std::wstring yes_no(bool b)
{
    return exporter::boolstr(b);
}

// The heading shows the configuration's own firmware version.
void export_modif(std::ostream& out, korda77nf const& dev)
{
    modif const& m = dev.mod();
    h2(out, m.str() + L" Версия ПО " + m.ver().str());
    list(out, L"Количество собственных входных модулей",
         {fmt(L"Искробезопасных: %1%", m.ex_board()), fmt(L"Искроопасных: %1%", m.us_board())});
    row(out, L"Тип применямых клапанов: %1%", m.case_type().title());
}

void export_general(std::ostream& out, korda77nf const& dev)
{
    general const& g = dev.gen();
    h3(out, L"Задержки срабатывания входов");
    {
        table t(out, {L"№", L"Время включения, с", L"Время отключения, с"});
        // Both delay lists are walked by one index bounded by delays_on, so delays_off must be at
        // least as long.
        for (unsigned i = 0; i < g.delays_on().size(); ++i) {
            t.begin_row();
            t.number_cell(delay_str(g.delays_on()[i]));
            t.number_cell(delay_str(g.delays_off()[i]));
            t.end_row();
        }
    }
    row(out, L"Подавать звуковой сигнал: %1%", yes_no(g.sound_time() != 0));
    // A duration of 0 stands for the sound being off, so its length and way of interruption are
    // left out.
    if (g.sound_time() != 0) {
        row(out, L"Продолжительность звука: %1% с", g.sound_time());
        // The title carries its own unit where it has one.
        row(out, L"Вид прерывания сигнала: %1%", g.sound().title());
    }
    row(out, L"Положение клапанов при включении: %1%", g.is_prev_valves() ? L"Предыдущее" : L"Блокирующее");
    row(out, L"Запрет переключения режимов с передней панели: %1%", yes_no(g.is_mode_change_enabled()));
    row(out, L"Сценарий работы: %1%", g.scen().title());
    // Each mode in the table gets a heading with yes or no, even when it is off. The input that
    // switches it on is shown only for an enabled mode under the separate scenario. The
    // interface-control row depends on the mode being automatic, not on it being enabled.
    for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
        work_mode const m(e->value);
        h3(out, fmt(L"Режим %1%: %2%", std::wstring(e->record.title), yes_no(g.is_mode(m))));
        if (g.is_mode(m) && g.scen() == scen_type_definition::separate)
            row(out, L"Включить: %1%", chan_name(g.mode_chan(m)));
        if (e->value == wm::automatic)
            row(out, L"Управление по интерфейсу: %1%", yes_no(g.is_ctrl_enabled()));
    }
    h3(out, L"Сеть");
    // The cast has the address formatted as a number whatever integer type addr() returns.
    row(out, L"Адрес устройства: %1%", unsigned(g.net_params().addr()));
    row(out, L"Протокол: %1%", protocol_text(g.net_params()));
    row(out, L"Передавать концевики на верхний уровень: %1%", yes_no(g.use_as_korda83()));
    if (g.use_as_korda83())
        row(out, L"Дополнительный номер: %1%", unsigned(g.korda83_num()));
}

void export_inputs(std::ostream& out, korda77nf const& dev)
{
    general const& g = dev.gen();
    for (unsigned i = 0; i < dev.inps().size(); ++i) {
        input const& in = dev.inps()[i];
        h3(out, exporter::channel_caption(in.name(), L"", L"", in.is_enabled()));
        // A disabled input keeps its caption in the report but gets no detail rows.
        if (!in.is_enabled())
            continue;
        row(out, L"Тип контактов: %1%", in.is_nz() ? L"НЗ" : L"НР");
        // An input stores an index into the general delay lists, not a time. The remainder limits
        // it to four entries, so 5 reads entry 1, and both lists must hold at least four.
        row(out, L"Задержка включения: %1% с", delay_str(g.delays_on()[in.del_on() % 4]));
        row(out, L"Задержка отключения: %1% с", delay_str(g.delays_off()[in.del_off() % 4]));
    }
}

// The inversion mark is added only to a real input: reference 0 gives plain "нет" even with the
// flag set.
std::wstring auto_input(input_ref n, bool inverted)
{
    return chan_name(n) + (n != 0 && inverted ? L" инверсия" : L"");
}

void export_outputs(std::ostream& out, korda77nf const& dev)
{
    general const& g = dev.gen();
    for (unsigned i = 0; i < dev.outs().size(); ++i) {
        output const& o = dev.outs()[i];
        h3(out, exporter::channel_caption(o.name(), L"", L"", o.is_enabled()));
        if (!o.is_enabled())
            continue;
        h3(out, L"Общие");
        row(out, L"Инверсия: %1%", yes_no(o.is_invers()));
        row(out, L"Положение клапана при блокировке: %1%", o.valve_pos().title());
        row(out, L"Авария: %1%", chan_name(o.error()));
        h3(out, L"Концевики");
        row(out, L"Концевик открытия: %1%", chan_name(o.term_open()));
        row(out, L"Концевик закрытия: %1%", chan_name(o.term_close()));
        // A zero waiting time means the limit switches are not watched, so the time row appears
        // only for a nonzero value.
        row(out, L"Отслеживать срабатывание концевиков: %1%", yes_no(o.delay_alarm() != 0));
        if (o.delay_alarm() != 0)
            row(out, L"Время ожидания срабатывания: %1% с", o.delay_alarm());
        // Automatic and local settings are printed only while the general settings enable that
        // mode, so an output may hold values that the report omits.
        if (g.is_mode(wm::automatic)) {
            h3(out, L"Режим автоматический");
            row(out, L"Управление одним каналом: %1%", yes_no(o.is_auto_single_chan()));
            // With one control channel the inversion flag chooses the valve position reported for
            // its triggering; with two, opening and closing each have their own input and
            // inversion mark.
            if (o.is_auto_single_chan()) {
                row(out, L"Канал управления: %1%", chan_name(o.auto_chan()));
                row(out, L"Срабатывание канала: %1%", o.is_auto_chan_inv() ? L"Клапан открыт" : L"Клапан закрыт");
            } else {
                row(out, L"Открыть клапан: %1%", auto_input(o.auto_open(), o.is_auto_open_inv()));
                row(out, L"Закрыть  клапан: %1%", auto_input(o.auto_close(), o.is_auto_close_inv()));
            }
        }
        if (g.is_mode(wm::local)) {
            h3(out, L"Режим местный");
            row(out, L"Открыть клапан: %1%", chan_name(o.local_open()));
            row(out, L"Закрыть клапан: %1%", chan_name(o.local_close()));
            row(out, L"Стоп: %1%", chan_name(o.local_stop()));
        }
    }
}

} // namespace

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    // The reference cast throws std::bad_cast for a device of another type, before anything is
    // written.
    auto const& d = dynamic_cast<korda77nf const&>(dev);
    using writer = void (*)(std::ostream&, korda77nf const&);
    // The order here is the order in which the sections are handed to write_frame; a new unit
    // needs a row with its writer.
    std::pair<unit const*, writer> const parts[] = {
        {&d.mod(), export_modif}, {&d.gen(), export_general}, {&d.inps(), export_inputs}, {&d.outs(), export_outputs}};
    std::vector<report_section> sections;
    // The writer pointer is copied into the closure, but the device is held by reference, so the
    // sections must not outlive dev.
    for (auto const& [part, write] : parts)
        sections.push_back({part, [&d, w = write](std::ostream& o) { w(o, d); }});
    write_frame(out, dev, which, sections, natural_tables);
}

} // namespace korda77nf
