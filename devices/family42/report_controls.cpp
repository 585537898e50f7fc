/*
 * Writes the regulator, cyclogram and trend sections of the configuration report as rows and
 * tables on one output stream. Each section function walks its list in the device model and hands
 * every unit to a writer of its own, which stops after the heading when the unit is disabled. The
 * model is only read, and the text comes out in call order, so moving a call moves its rows in the
 * report. Channel numbers become names through the numbering in the device profile, so the model
 * passed along must be the one that owns the units.
 */
#include "family42/report_sections.hpp"
#include "family42/channel.hpp"
#include "family42/cyclogram.hpp"
#include "family42/general.hpp"
#include "family42/regulators.hpp"
#include "family42/trends.hpp"
#include "report/report.hpp"

#include <algorithm>

namespace kit::family42 {

namespace {

// A regulator that drives a position actuator through two pulse outputs.
bool is_rim(regulator const& r)
{
    return r.is_pwm() && r.valve().value() == regulator_valve_definition::diff;
}

// Takes a number that counts from zero. Fields that count from one have 1 taken off by the caller,
// so a stored 0 arrives here as -1.
std::wstring chan_name(int n, device_model const& dev)
{
    return channel(n, dev.profile().channels).global_name();
}

} // namespace

void export_regulator_loop(std::ostream& out, device_model const& dev, regulator const& l)
{
    // An outer loop has no output of its own to describe: it is shown as PI below and gets neither
    // the PWM row nor the Km and Kn row.
    bool const outer = l.is_ext_loop(dev);
    using kind = tagged_enum<regulator_type_definition>;
    // The stored type is shown just for an inner loop with a current output; with PWM or in an
    // outer loop the row says PI whatever l.type() holds.
    row(out, L"Вид регулятора: %1%", (l.is_pwm() || outer ? kind(regulator_type_definition::pi) : l.type()).title());
    row(out, L"Вид клапана: %1%", l.valve().title());
    row(out, L"Umin: %1%%%", real_str(l.Umin()));
    row(out, L"Umax: %1%%%", real_str(l.Umax()));
    row(out, L"Переменная: %1%", chan_name(int(l.chan() - 1), dev));
    // The schema tested is that of the loop passed in, so an outer loop shows a task when its own
    // schema is simple.
    if (l.schema().value() == schema_type_definition::simple) {
        std::wstring task = fmt(L"Задание: %1%", l.task().title());
        if (l.task().value() == regulator_task_definition::function)
            task += fmt(L"Канал: %1%", l.task_chan());
        text_tag(out, "p", task);
    }
    row(out, L"Tфильтрации: %1% с", l.Tf());
    if (!outer) {
        if (l.is_pwm())
            row(out, L"Fвкл: %1% ПВmin: %2%%% ПВmax: %3%%%", real_str(l.Fon()), l.PVmin(), l.PVmax());
        else
            row(out, L"Km: %1% Kn: %2%", l.Km(), l.Kn());
    }
    // The stored group number counts from zero and is capped at 1: 0 prints as 1, while 1 and
    // anything above it print as 2.
    row(out, L"Активная группа коэффициентов: %1%", std::min(l.cgroup_num(), 1u) + 1);
    for (unsigned k = 0; k < regulator::MAX_CGROUPS; ++k) {
        regulator::coeff_group const& g = l.cgroup(k);
        row(out, L"Группа коээфициентов %1%: Ко = %2%; Кп = %3%; Ти = %4% c; Тд = %5% с", k + 1, real_str(g.Ko),
            real_str(g.Kp), real_str(g.Ti), real_str(g.Td));
    }
}

void export_regulator(std::ostream& out, device_model const& dev, regulator const& r)
{
    // An outer loop is written from the cascade branch below, under the regulator whose pair_num()
    // selects it, and so gets no heading here.
    if (r.is_ext_loop(dev))
        return;
    h3(out, exporter::channel_caption(r.name(), L"", L"", r.is_enabled()));
    if (!r.is_enabled())
        return;
    row(out, L"Вид схемы регулирования: %1%", r.schema().title());
    row(out, L"Тип выхода: %1%", std::wstring(r.is_pwm() ? L"ШИМ" : L"Токовый"));
    // A position actuator has two outputs, listed in its own section further down. Otherwise there
    // is one: out1 for PWM, aout for a current output.
    if (!is_rim(r))
        row(out, L"Выход: %1%", chan_name(int((r.is_pwm() ? r.out1() : r.aout()) - 1), dev));
    row(out, L"Дискретность трендов контура: %1%", r.trend_period().title());
    h4(out, L"Внутренний контур");
    export_regulator_loop(out, dev, r);
    if (is_rim(r)) {
        h4(out, L"Настройки контура с РИМ");
        // The outputs and the stop channel count from one and are shifted; the limit switches and
        // the position channel are passed as they stand.
        row(out, L"Выход+: %1%", chan_name(int(r.out1() - 1), dev));
        row(out, L"Выход-: %1%", chan_name(int(r.out2() - 1), dev));
        row(out, L"Верхний концевик: %1%", chan_name(int(r.lim1()), dev));
        row(out, L"Нижний концевик: %1%", chan_name(int(r.lim2()), dev));
        row(out, L"Положение клапана: %1%", chan_name(int(r.pos_chan()), dev));
        row(out, L"Стоп: %1%, время %2% с", chan_name(int(r.stop_chan() - 1), dev), real_str(r.stopt()));
        row(out, L"Время хода клапана: %1% с", r.Tx());
    } else if (!r.is_pwm() && r.schema().value() == schema_type_definition::simple
               && r.alg().value() != regulator_alg_definition::none)
        row(out, L"Специальный алгоритм %1%", regulator_coeffs_str(r));
    unsigned const pair = r.pair_num();
    // The bound on pair comes before the indexing below: a pair number past the end of the list
    // drops the outer loop section instead of reading outside it.
    if (r.can_casc() && r.schema().value() == schema_type_definition::cascad && pair < dev.regs().size()) {
        h4(out, L"Внешний контур");
        export_regulator_loop(out, dev, dev.regs()[pair]);
    }
}

void export_regulators(std::ostream& out, device_model const& dev)
{
    regulator_list const regs = dev.regs();
    for (unsigned i = 0; i < regs.size(); ++i)
        export_regulator(out, dev, regs[i]);
}

std::wstring stage_length_str(cyclogram::stage const& s, cyclogram const& c)
{
    if (s.is_infinite())
        return L"бесконечно";
    // A next index outside the cyclogram gives an empty name rather than a bad access. With 10
    // steps of 30 the text starts with "300 с".
    std::wstring const next = s.next() < c.size() ? c[s.next()].name() : std::wstring();
    return fmt(L"%1% с; следующая стадия: %2%", s.step_count() * s.step_len(), next);
}

void export_stage_jumps(std::ostream& out, device_model const& dev, cyclogram::stage const& s)
{
    export_jump_table(out, dev.cycle(), s, [&dev](int n) { return channel(n, dev.profile().channels).global_name(); });
}

void export_stage_map(std::ostream& out, device_model const& dev, cyclogram::stage const& s, unsigned m)
{
    auto const& map = s.maps()[m];
    // Zero means that the map drives no channel. Other values count from one, so a stored 1
    // becomes code 0 below.
    if (map.chan() == 0)
        return;
    int const code = int(map.chan() - 1);
    channel const c(code, dev.profile().channels);
    // Null when the map's channel is not a regulator; the label then says channel, and the
    // function row is skipped.
    regulator const* reg = map.reg(dev);
    h4(out, fmt(L"Параметр %1%", m + 1));
    row(out, L"%1%: %2%", std::wstring(reg ? L"Контур" : L"Канал"), c.global_name());
    if (reg && reg->task().value() == regulator_task_definition::cycle)
        row(out, L"Функция: %1%", chan_name(int(map.func() - 1), dev));
    bool any = false;
    for (unsigned k = 0; k < map.size(); ++k)
        any = any || map[k].active;
    // Applies to both kinds of map: points that have a step but are all inactive give no table,
    // although the loop below would list them.
    if (!any)
        return;
    table t(out, {L"№", L"Действие", L"Время"});
    for (unsigned k = 0; k < map.size(); ++k) {
        // The older types' reports list every point with a step, active or not.
        if (map.is_plain() ? !map[k].active : map[k].step == 0)
            continue;
        // The number is the point's place in the map, not a count of rows, so skipped points leave
        // gaps: points 0 and 2 show as 1 and 3.
        t.begin_row(k + 1);
        t.text_cell(stage_action_text(unsigned(map[k].type.value()), code, dev));
        t.number_cell(std::to_wstring(map[k].step));
        t.end_row();
    }
}

void export_stage(std::ostream& out, device_model const& dev, cyclogram::stage const& s)
{
    h3(out, s.name() + (s.is_enabled() ? L" - включена" : L" - отключена"));
    if (!s.is_enabled())
        return;
    row(out, L"Длительность стадии: %1%", stage_length_str(s, dev.cycle()));
    export_stage_jumps(out, dev, s);
    for (unsigned m = 0; m < s.maps().size(); ++m)
        export_stage_map(out, dev, s, m);
}

void export_cyclogram(std::ostream& out, device_model const& dev)
{
    cyclogram const& c = dev.cycle();
    if (!c.is_enabled()) {
        text_tag(out, "p", L"Циклограмма неактивна");
        return;
    }
    row(out, L"Архив: %1%", exporter::boolstr(c.is_arch()));
    for (unsigned i = 0; i < c.size(); ++i)
        export_stage(out, dev, c[i]);
}

void export_trend(std::ostream& out, device_model const& dev, trend const& t)
{
    channel const c(int(t.chan()), dev.profile().channels);
    // A trend of an output channel is captioned without a unit, whatever unit number the trend
    // stores.
    std::wstring const eu = c.out(dev) ? std::wstring() : eu_str(dev.gen(), t.eu());
    h3(out, exporter::channel_caption(t.name(), t.pos(), eu, t.is_enabled()));
    if (!t.is_enabled())
        return;
    row(out, L"Канал: %1%", c.global_name());
    // A discrete channel has no scale to show, so both range rows are left out for it.
    if (!c.is_dsc(dev)) {
        row(out, L"Пределы запоминания: %1%", scale_str(t.sc()));
        row(out, L"Пределы индикации: %1% %%", scale_str(t.disp_sc()));
    }
    row(out, L"Дискретность: %1%", t.period().title());
    row(out, L"Длительность: %1%", t.length().title());
}

void export_trends(std::ostream& out, device_model const& dev)
{
    trend_list const& trends = dev.trends();
    for (unsigned i = 0; i < trends.size(); ++i)
        export_trend(out, dev, trends[i]);
}

} // namespace kit::family42
