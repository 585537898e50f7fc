/*
 * Prints the calculated inputs and the cyclogram of a device as report text on the stream it is
 * given. export_calcs lets export_channel_common write the heading and shared rows, then picks the
 * formula, task or table body by the calculation's type. export_cyclogram goes down from the cycle
 * to its stages, and from each stage to its parameter maps and their points. Nothing here is kept
 * between calls, and channel numbers that count from one are lowered by one before they reach
 * chan_name or channel.
 */
#include "family53/report_sections.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/cyclogram.hpp"
#include "family53/regulators.hpp"
#include "report/control_sections.hpp"
#include "report/report.hpp"

namespace kit::family53 {

namespace {

using ::kit::time_str;

// The using-declaration above puts the three-argument time_str in the same overload set; without
// it this overload would hide that one and the call below would not resolve.
std::wstring time_str(timestamp::time const& t)
{
    return time_str(t.hour, t.minute, t.second);
}

// Shared by the formula and task bodies; the table body prints the same scale ends as the limits
// of X instead.
void export_calc_range(std::ostream& out, calc_input const& c)
{
    list(out, L"Область значений",
         {fmt(L"Ymin: %s", real_str(c.sc().low())), fmt(L"Ymax: %s", real_str(c.sc().high())),
          fmt(L"Начальное значение: %s", real_str(c.init_value()))});
}

void export_calc_formula(std::ostream& out, family_device const& dev, calc_input const& c)
{
    if (dev.profile().scaled_stat)
        row(out, L"Хозучет: %s", c.stat().title());
    export_calc_range(out, c);
    export_limits(out, c);
    row(out, L"Формула: %s", c.formula().text());
}

void export_calc_task(std::ostream& out, calc_input const& c)
{
    calc_task const& t = c.task();
    export_calc_range(out, c);
    // Coded points: numbered, their times in seconds, and no start, stop or loop.
    if (module_profile().calc_time_codes) {
        // The row number is passed explicitly from i + 1, and the time goes through real_str as a
        // plain number, not as hours, minutes and seconds.
        table tab(out, {L"Точка", L"Время", L"Значение"});
        for (unsigned i = 0; i < t.size(); ++i) {
            tab.begin_row(i + 1);
            tab.number_cell(real_str(static_cast<float>(t[i].time())));
            tab.number_cell(real_str(t[i].value));
            tab.end_row();
        }
        return;
    }
    // Start and stop count channels from one: 5 is looked up as index 4. The cast to int makes a
    // stored 0 arrive as -1, not as a huge unsigned value.
    list(out, L"Расчет значений",
         {fmt(L"Старт: %s", chan_name(int(t.start() - 1))), fmt(L"Стоп: %s", chan_name(int(t.stop() - 1))),
          fmt(L"Циклический: %s", exporter::boolstr(t.is_loop()))});
    table tab(out, {L"Точка", L"Время", L"Значение"});
    for (unsigned i = 0; i < t.size(); ++i) {
        tab.begin_row();
        tab.number_cell(time_str(t[i].hours, t[i].minutes, t[i].seconds));
        tab.number_cell(real_str(t[i].value));
        tab.end_row();
    }
}

// The scale serves as the domain of X here, and the initial value is what the channel gives
// outside it unless out_break selects a break.
void export_calc_table(std::ostream& out, calc_input const& c)
{
    calc_table const& t = c.table();
    list(out, L"Область определения",
         {fmt(L"Xmin: %s", real_str(c.sc().low())), fmt(L"Xmax: %s", real_str(c.sc().high())),
          fmt(L"Вне области: %s", t.out_break() ? std::wstring(L"обрыв") : real_str(c.init_value()))});
    table tab(out, {L"Точка", L"Значение X", L"Значение Y"});
    for (unsigned i = 0; i < t.size(); ++i) {
        tab.begin_row();
        // Indexing the table yields only Y; the X of a point is worked out from its index and the
        // two scale ends.
        tab.number_cell(real_str(t.x(i, c.sc().low(), c.sc().high())));
        tab.number_cell(real_str(t[i]));
        tab.end_row();
    }
}

std::wstring stage_length_text(cyclogram const& cycle, cyclogram::stage const& s)
{
    // An endless stage returns before the next stage is looked up, so its row names no successor.
    if (s.is_infinite())
        return L"бесконечно";
    // A next index equal to the cycle's size or above it means no following stage; the test also
    // keeps the lookup inside the cycle.
    std::wstring const next = s.next() < cycle.size() ? cycle[s.next()].name() : std::wstring(L"нет");
    return fmt(L"%1%; следующая стадия: %2%", time_str(s.length()), next);
}

void export_stage_jumps(std::ostream& out, cyclogram const& cycle, cyclogram::stage const& s)
{
    export_jump_table(out, cycle, s, [](int n) { return chan_name(n); });
}

// The channel's kind chooses the table of actions: a loop first, then an output, and an input for
// the rest. The type is then used as a position in that table, so the order of the entries must
// match the enumeration.
std::wstring point_action_text(family_device const& dev, channel c, unsigned type)
{
    cycle_point_definition::range const r = c.reg(dev)   ? cycle_point_definition::reg_all()
                                            : c.out(dev) ? cycle_point_definition::out_all()
                                                         : cycle_point_definition::inp_all();
    // A type past the end of the chosen table gives an empty cell: with three entries, 0 to 2 have
    // titles and 3 has none.
    if (type >= unsigned(r.second - r.first))
        return {};
    return r.first[type].record.title;
}

void export_stage_map(std::ostream& out, family_device const& dev, cyclogram::stage::points_map const& map, unsigned i)
{
    // Zero marks an unused map; other numbers count from one, so 1 becomes channel 0 below.
    if (map.chan() == 0)
        return;
    channel const c(int(map.chan() - 1));
    regulator const* reg = c.reg(dev);
    h4(out, fmt(L"Параметр %1%", i + 1));
    row(out, L"%1%: %2%", std::wstring(reg ? L"Контур" : L"Канал"), c.global_name());
    // The function channel matters only to a loop that takes its set point from the cycle.
    if (reg && reg->task().value() == regulator_task_definition::cycle)
        row(out, L"Функция: %1%", chan_name(int(map.func() - 1)));
    // Looks ahead for a point with an action, so that a map without one keeps its heading but gets
    // no empty table.
    bool any = false;
    for (unsigned p = 0; p < map.size(); ++p)
        any = any || map[p].type.value() != cycle_point_definition::none;
    if (!any)
        return;
    table t(out, {L"№", L"Действие", L"Время"});
    for (unsigned p = 0; p < map.size(); ++p) {
        if (map[p].type.value() == cycle_point_definition::none)
            continue;
        // Numbers the row by the point's place in the map, not by rows printed: if only points 1
        // and 4 are set, the rows read 1 and 4.
        t.begin_row(p + 1);
        t.text_cell(point_action_text(dev, c, unsigned(map[p].type.value())));
        t.text_cell(time_str(map[p].time));
        t.end_row();
    }
}

void export_stage(std::ostream& out, family_device const& dev, cyclogram::stage const& s)
{
    cyclogram const& cycle = dev.cycle();
    std::wstring heading = s.name();
    if (!s.pos().empty())
        heading += L" \"" + s.pos() + L"\"";
    heading += s.is_enabled() ? L" - включена" : L" - отключена";
    h3(out, heading);
    // A disabled stage is still listed by its heading, which keeps the sequence of stages
    // complete.
    if (!s.is_enabled())
        return;
    row(out, L"Архив включен: %1%", exporter::boolstr(s.is_arch()));
    if (s.is_timed())
        row(out, L"Запуск по времени: в %1% по %2%", time_str(s.start()), days_str(s.days()));
    row(out, L"Длительность стадии: %1%", stage_length_text(cycle, s));
    export_stage_jumps(out, cycle, s);
    for (unsigned i = 0; i < s.maps().size(); ++i)
        export_stage_map(out, dev, s.maps()[i], i);
}

} // namespace

void export_calcs(std::ostream& out, family_device const& dev)
{
    calc_inputs const& calcs = dev.calcs();
    for (unsigned i = 0; i < calcs.size(); ++i) {
        calc_input const& c = calcs[i];
        // False means a disabled channel, whose heading is already written.
        if (!export_channel_common(out, dev, c))
            continue;
        switch (c.type().value()) {
        case calc_type_definition::fml: export_calc_formula(out, dev, c); break;
        case calc_type_definition::task: export_calc_task(out, c); break;
        case calc_type_definition::tbl: export_calc_table(out, c); break;
        }
    }
}

void export_cyclogram(std::ostream& out, family_device const& dev)
{
    cyclogram const& cycle = dev.cycle();
    if (!cycle.is_enabled()) {
        text_tag(out, "p", L"Циклограмма неактивна");
        return;
    }
    row(out, L"Управление с передней панели разрешено: %1%", exporter::boolstr(cycle.can_control()));
    // The pause permission depends on panel control, so it is left out when that control is off.
    if (cycle.can_control())
        row(out, L"Режим ПАУЗА разрешен: %1%", exporter::boolstr(cycle.can_pause()));
    for (unsigned i = 0; i < cycle.size(); ++i)
        export_stage(out, dev, cycle[i]);
}

} // namespace kit::family53
