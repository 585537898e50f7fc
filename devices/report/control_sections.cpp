/*
 * Writes the commands, cyclogram stages, regulators, trends and trend groups of a control device
 * as HTML with Russian captions. The list functions walk the control_device and hand an item to a
 * function that prints a heading and then its rows; a disabled command, stage, regulator or trend
 * stops after the heading. Regulators differ: printing starts from the first one alone, and its
 * scheme decides whether the next one in the list appears inside the same section. The functions
 * keep no state of their own between calls. Numbering is mixed, since some fields hold a channel
 * id and others the id plus one, so the right name helper matters.
 */
#include "report/control_sections.hpp"
#include "report/report.hpp"

#include "model/channel.hpp"
#include "model/commands.hpp"
#include "model/cyclogram.hpp"
#include "model/regulators.hpp"
#include "model/time_value.hpp"
#include "model/trend_groups.hpp"
#include "model/trends.hpp"
#include "platform/sys/utf8.hpp"

namespace kit {

// Trend groups and scheme trends refer to a colour by its position in this table, so a changed
// order shows existing settings in other colours. The values keep red in the high byte, while the
// colorref values of scheme elements keep it in the low byte.
palette_entry const palette[PALETTE_SIZE] = {
    {L"Чёрный", 0x000000},      {L"Коричневый", 0xa07040},  {L"Синий", 0x0000ff},     {L"Зелёный", 0x00b000},
    {L"Оранжевый", 0xff8000},   {L"  Пурпурный", 0xff00ff}, {L"Хаки", 0xb0b088},      {L"Лазурный", 0x00b8b8},
    {L"Тёмно-синий", 0x004090}, {L"Рубиновый", 0x800030},   {L"Оливковый", 0xaca828}, {L"Виноградный", 0x906890},
};

// Takes a plain channel id. A field that holds the id plus one has to be lowered first, as
// offset_chan_name does.
std::wstring chan_name(int n)
{
    return channel(n).global_name();
}

namespace {

// Fields that keep a channel one above its id, 0 meaning none.
std::wstring offset_chan_name(unsigned v)
{
    // For 0 the unsigned subtraction wraps round and the cast yields -1, which names no channel; a
    // stored 1 names channel id 0.
    return chan_name(int(v - 1));
}

} // namespace

// Commands

std::wstring days_str(std::bitset<7> const& days)
{
    // Indexed by bit number, so bit 0 of the set has to mean Monday.
    static wchar_t const* const names[7] = {L"Пн", L"Вт", L"Ср", L"Чт", L"Пт", L"Сб", L"Вс"};
    std::wstring s;
    // Days come out in bit order: bits 5 and 6 give "Сб, Вс", and an empty set gives an empty
    // string.
    for (unsigned i = 0; i < 7; ++i) {
        if (!days[i])
            continue;
        // The text is tested rather than i, because the first set day can be any of the seven.
        if (!s.empty())
            s += L", ";
        s += names[i];
    }
    return s;
}

std::wstring command_ref_text(unsigned n)
{
    return n ? fmt(L"Команда: %03d ", n) : std::wstring(L"Нет");
}

// Goes through the table of limit kinds instead of a fixed list: the value of an entry picks the
// limit in the command and its title becomes the caption. A kind added to that table therefore
// shows up here, and lim() must accept it.
void export_limits(std::ostream& out, command const& c)
{
    std::vector<std::wstring> items;
    // The table is a pair of begin and end positions, the second one past the last entry.
    for (auto e = limit_kind::table().first; e != limit_kind::table().second; ++e)
        items.push_back(fmt(L"%s: %s", e->record.title,
                            std::wstring(c.lim(unsigned(e->value)).is_enabled() ? L"включена" : L"отключена")));
    list(out, L"Уставки", items);
    row(out, L"Недостоверное значение: %s", exporter::boolstr(c.is_break()));
}

namespace {

// Prints where the value comes from and then either a channel or a constant. Any source other than
// const_value is treated as a channel, so a new kind of source would need its own branch.
void export_value_rows(std::ostream& out, command const& c)
{
    row(out, L"Источник значения: %s ", c.value_source().title());
    if (c.value_source().value() != cmd_value_source_definition::const_value)
        row(out, L"Устанавливаемое значение: %s ", chan_name(int(c.value_chan())));
    else
        row(out, L"Устанавливаемая константа: %s ", float_str(c.ev_val()));
}

// The tests below are independent, not exclusive, so one action can print several groups of rows.
// For example, set_coeff prints the loop, the coefficient and the value, set_task the loop and the
// value, and set_clap the value alone.
void export_cont_action(std::ostream& out, command const& c)
{
    using D = cmd_detail_cont_definition;
    auto const d = c.detail_cont_type().value();
    row(out, L"Действие: %s", c.detail_cont_type().title());
    if (d == D::set_mode || d == D::ban_mode || d == D::allow_mode)
        row(out, L"Режим: %s", c.cont_mode_type().title());
    if (d == D::set_task || d == D::set_group || d == D::set_coeff)
        row(out, L"Контур: %s", c.cont_loop_type().title());
    if (d == D::set_coeff)
        row(out, L"Коэффициент: %s", c.cont_coeff_type().title());
    if (d == D::set_clap || d == D::set_task || d == D::set_coeff)
        export_value_rows(out, c);
    // For a program setter the event number is a channel id, used without an offset.
    if (d == D::set_ptask)
        row(out, L"Программный задатчик: %s", chan_name(int(c.ev_num())));
    // Groups are kept from zero and shown from one, so a stored 0 reads as group 1.
    if (d == D::set_group)
        row(out, L"Группа коэффициентов: %s", c.cgroup() + 1);
}

// The event type decides how ev_num() is read: as a channel id for inputs and outputs, as a screen
// number printed unchanged, or as a stage index counted from zero. Types without a case leave just
// the operation type in the report.
void export_action(std::ostream& out, command const& c)
{
    using E = cmd_event_type_definition;
    row(out, L"Тип операции: %s", c.event_type().title());
    switch (c.event_type().value()) {
    case E::input: {
        using I = cmd_detail_inp_definition;
        auto const d = c.detail_inp_type().value();
        row(out, L"Действие: %s", c.detail_inp_type().title());
        row(out, L"Канал: %1%", chan_name(int(c.ev_num())));
        // Limit and value are chosen separately: limon and limoff print a limit, setval prints a
        // value, and limval prints both.
        if (d == I::limon || d == I::limoff || d == I::limval)
            row(out, L"Уставка: %s", c.inp_lim().title());
        if (d == I::limval || d == I::setval)
            export_value_rows(out, c);
        break;
    }
    case E::output:
        row(out, L"Действие: %s", c.detail_out_type().title());
        row(out, L"Канал: %1%", chan_name(int(c.ev_num())));
        break;
    case E::screen:
        row(out, L"Действие: %s", c.detail_scr_type().title());
        row(out, L"Номер экрана: %s", c.ev_num());
        break;
    case E::cycle:
        row(out, L"Действие: %s", c.detail_cycl_type().title());
        // A stage index of 0 is shown as "Стадия1".
        row(out, L"Стадия: Стадия%s", c.ev_num() + 1);
        break;
    case E::cont: export_cont_action(out, c); break;
    default: break;
    }
}

} // namespace

// A disabled command is reduced to its heading. For an enabled one the rows follow in a fixed
// order: general settings, the start condition, then the action.
void export_command(std::ostream& out, command const& c)
{
    h3(out, exporter::channel_caption(c.name(), c.pos(), L"", c.is_enabled()));
    if (!c.is_enabled())
        return;
    indent outer(out);
    row(out, L"Архивировать события: %s", exporter::boolstr(c.event_arch()));
    row(out, L"Задержка включения: %s с", float_str(c.delay()));
    row(out, L"Следующая команда: %s", command_ref_text(c.next_cmd()));
    h4(out, L"Условие запуска");
    {
        // The enclosing braces end this indent before the heading of the action is written.
        indent block(out);
        row(out, L"Запуск при инициализации: %s", exporter::boolstr(c.startup_run()));
        // The time start is shown apart from the cause below, so a command can list both.
        if (c.is_timed())
            row(out, L"Запуск по времени: в %1% по %2%", write_time(c.start()), days_str(c.days()));
        row(out, L"Событие: %s", c.cause_type().title());
        auto const cause = c.cause_type().value();
        // These two causes alone depend on a channel, so the channel and its limits have no
        // meaning for the others and are left out.
        if (cause == cmd_cause_type_definition::chanon || cause == cmd_cause_type_definition::chanoff) {
            row(out, L"Канал: %1%", chan_name(int(c.cs_chan())));
            export_limits(out, c);
        }
    }
    h4(out, L"Действие");
    indent action(out);
    export_action(out, c);
}

void export_commands(std::ostream& out, control_device const& dev)
{
    for (command const& c : dev.cmds())
        export_command(out, c);
}

// Cyclogram

std::wstring stage_ref_text(unsigned n)
{
    // Here n already counts from one, unlike the stage index in a command's action, so nothing is
    // added.
    return n ? fmt(L"Стадия: %d ", n) : std::wstring(L"Нет");
}

std::wstring point_command_text(unsigned n)
{
    // Points and commands share one numbering of commands, with 0 for none.
    return command_ref_text(n);
}

// Writes a table with one row per point, or a single line of text when the stage has none. The
// cells must be added in the order of the headings, and a column that does not apply to a point
// still gets an empty cell to keep the row aligned.
void export_stage_points(std::ostream& out, stage const& s)
{
    if (s.size() == 0) {
        row(out, L"Точки : нет");
        return;
    }
    h4(out, L"Точки");
    table tab(out, {L"№", L"Тип", L"Время", L"Выход", L"Команда"});
    for (unsigned i = 0; i < s.size(); ++i) {
        stage::point const& p = s[i];
        tab.begin_row();
        tab.text_cell(p.type.title());
        // Time has a meaning for points of the time type alone; the others get an empty cell.
        tab.text_cell(p.type.value() == event_point_type_definition::time ? write_time(p.time) : std::wstring());
        std::wstring output;
        // An event point without an output fires on the first output.
        if (p.type.value() == event_point_type_definition::event)
            output = chan_name(p.out_num ? int(p.out_num) : channel::FIRST_OUT);
        tab.text_cell(output);
        tab.text_cell(point_command_text(p.command_num));
        tab.end_row();
    }
}

void export_stage(std::ostream& out, stage const& s)
{
    h3(out, s.name() + L"  " + s.pos() + L" - " + (s.is_enabled() ? L"включена" : L"отключена"));
    if (!s.is_enabled())
        return;
    indent block(out);
    row(out, L"Архивировать: %1%", exporter::boolstr(s.is_arch()));
    row(out, L"Неограниченная длительность: %1%", exporter::boolstr(s.is_infinite()));
    // An endless stage never runs out, so its duration, repeat count and successor are not shown.
    if (!s.is_infinite()) {
        row(out, L"Длительность: %1%", write_time(s.duration()));
        row(out, L"Количество повторений: %1%", s.step_count());
        row(out, L"Следующая стадия: %1%", stage_ref_text(s.next()));
    }
    export_stage_points(out, s);
}

void export_cycle(std::ostream& out, control_device const& dev)
{
    cyclogram const& c = dev.cycle();
    for (unsigned i = 0; i < c.size(); ++i)
        export_stage(out, c[i]);
}

// Regulators

namespace {

// Tells whether x serves as the outer loop of a cascade, judged by its place in the list and by
// the regulator before it. Regulators work in pairs, with the inner loop at an even index and the
// outer one at the next odd index. For x.num() 1 the answer depends on regs()[0], which must be
// enabled and have the cascade scheme.
bool is_outer_loop(control_device const& dev, regulator const& x)
{
    unsigned const n = x.num();
    // An even index is rejected first, which also keeps n - 1 from wrapping at 0. The size test
    // guards the read of entry n - 1, so n equal to the size is still allowed.
    if (n % 2 == 0 || n > dev.regs().size())
        return false;
    regulator const& before = dev.regs()[n - 1];
    return before.is_enabled() && before.schema().value() == schema_type_definition::cascad;
}

// The regulator after r in the list: the outer loop or the set-point source of r.
regulator const* next_regulator(control_device const& dev, regulator const& r)
{
    unsigned const n = r.num() + 1;
    // The last regulator has no successor; callers have to check for null.
    return n < dev.regs().size() ? &dev.regs()[n] : nullptr;
}

void export_discrete_output(std::ostream& out, regulator const& r)
{
    h4(out, L"Дискретный выход");
    indent block(out);
    row(out, L"Период включения, с: %1%", real_str(r.Fon()));
    row(out, L"Минимальное время включения, %%: %1%", r.PVmin());
    row(out, L"Максимальное время включения, %%: %1%", r.PVmax());
}

// The output type picks the rows. Current and PWM outputs use a single channel, and PWM adds the
// switching times. The remaining types use a pair of channels with the same switching times, and
// rim adds the valve travel, position, end switches and stop.
void export_output_params(std::ostream& out, regulator const& r)
{
    using O = regulator_out_type_definition;
    h4(out, L"Параметры выхода");
    indent block(out);
    row(out, L"Тип выхода: %s ", r.out_type().title());
    auto const type = r.out_type().value();
    if (type == O::curr || type == O::pwm) {
        row(out, L"Выход: %s", offset_chan_name(r.out()));
        if (type == O::pwm)
            export_discrete_output(out, r);
        return;
    }
    // Reached by types with separate plus and minus outputs, which are read from out1 and out2
    // instead of out.
    row(out, L"Выход+: %s", offset_chan_name(r.out1()));
    row(out, L"Выход-: %s", offset_chan_name(r.out2()));
    export_discrete_output(out, r);
    if (type != O::rim)
        return;
    h4(out, L"РИМ");
    indent rim(out);
    row(out, L"Время хода клапана, с: %1%", r.Tx());
    row(out, L"Положение клапана: %1%", offset_chan_name(r.pos_chan()));
    row(out, L"Верхний концевик: %1%", offset_chan_name(r.lim1()));
    row(out, L"Нижний концевик: %1%", offset_chan_name(r.lim2()));
    row(out, L"Стоп: %1%", offset_chan_name(r.stop_chan()));
    row(out, L"Время стопа, с: %1%", real_str(r.stopt()));
}

// Follows the same split as export_output_params: current and PWM outputs show the valve kind and
// its indication, the others show how the valve is controlled.
void export_valve_params(std::ostream& out, regulator const& r)
{
    using O = regulator_out_type_definition;
    h4(out, L"Параметры клапана");
    indent block(out);
    auto const type = r.out_type().value();
    if (type != O::curr && type != O::pwm) {
        row(out, L"Управление клапаном: %1%", r.val_control().title());
        return;
    }
    row(out, L"Вид клапана: %1%", r.valve().title());
    row(out, L"Индикация клапана: %1%", r.valve_ind().title());
}

// Here r is the regulator being reported and g the one after it, which holds the source of the
// set-point. Both are read, so their order in the call matters.
void export_ratio_params(std::ostream& out, regulator const& r, regulator const& g)
{
    h4(out, L"Параметры косвенного задания / соотношения");
    indent block(out);
    // In the indirect scheme the direct channel comes from g but the reference channel from r. In
    // the ratio scheme both rows come from r.
    if (r.schema().value() == schema_type_definition::indirect) {
        row(out, L"Канал прямого пересчета: %1%", chan_name(int(g.ratio_dir_chan())));
        row(out, L"Канал косвенного пересчета: %1%", chan_name(int(r.ratio_ref_chan())));
    } else {
        row(out, L"Переменная 2: %1%", chan_name(int(r.ratio_chan())));
        row(out, L"Формула: %1%", r.ratio_reversed().title());
    }
    h4(out, L"Параметры задания");
    indent task(out);
    // The set-point rows describe g in both schemes; those of r were already printed with its
    // inner loop.
    row(out, L"Список значений ручного задания: %1%", offset_chan_name(g.hand_chan()));
    row(out, L"Ограничить значение задания: %s", exporter::boolstr(g.is_restrict_task()));
    if (g.is_restrict_task()) {
        row(out, L"Минимальное значение: %1%", real_str(g.min_task()));
        row(out, L"Максимальное значение: %1%", real_str(g.max_task()));
    }
    row(out, L"Точность ручного значения задания: %1%", g.hand_prec().title());
}

} // namespace

// Returns the title of the algorithm followed by the coefficients it uses. For an algorithm other
// than sa1 and sa2 the text ends after the word for coefficients. The caller leaves this out when
// the algorithm is none.
std::wstring export_regulator_coeffs(regulator const& r)
{
    std::wstring s = r.alg().title() + L"  Коэффициенты: ";
    regulator::alg_coeff_group const& a = r.alg_coeff();
    switch (r.alg().value()) {
    case regulator_alg_definition::sa1:
        s += fmt(L"q = %1% ; D = %2% ; Максимальный импульс = %3% %% ;", real_str(a.q), real_str(a.d),
                 real_str(a.lev_lim));
        break;
    case regulator_alg_definition::sa2:
        // The two channels are stored as id plus one, so 0 reads as no channel.
        s += fmt(L"q = %1% ; D = %2% ; Канал+ = %3% ; Канал- = %4% ;", real_str(a.q), real_str(a.d),
                 offset_chan_name(a.ray_plus), offset_chan_name(a.ray_minus));
        break;
    default: break;
    }
    return s;
}

// Prints one control loop and serves both the inner and the outer loop of a cascade. The role is
// worked out from the place of x in the list, not passed in, so dev must be the device that owns
// x. An outer loop omits the automatic mode rows, the saved set-point, the set-point function
// channel and the derivative time.
void export_regulator_loop(std::ostream& out, control_device const& dev, regulator const& x)
{
    bool const outer = is_outer_loop(dev, x);
    row(out, L"Переменная: %1%", offset_chan_name(x.chan()));
    row(out, L"Время фильтрации: %1% с", x.Tf());
    if (!outer) {
        row(out, L"Запретить режим автомат: %s", exporter::boolstr(x.is_restrict_auto()));
        row(out, L"Восстанавливать автоматический режим: %s", exporter::boolstr(x.is_restore_auto()));
    }
    h4(out, L"Параметры управляющего воздействия");
    {
        // The braces close this indent before the next heading; the one after that heading lasts
        // to the end of the function.
        indent block(out);
        row(out, L"Umin: %1% %% ; Umax: %2% %%", x.Umin(), x.Umax());
    }
    h4(out, L"Параметры задания");
    indent block(out);
    if (!outer)
        row(out, L"Сохранять задание в режиме автомат: %s", exporter::boolstr(x.is_save_task()));
    row(out, L"Список значений ручного задания: %1%", offset_chan_name(x.hand_chan()));
    // This channel is a plain id, while the variable and the list of manual values above are
    // stored as id plus one.
    if (!outer)
        row(out, L"Канал функции задания: %1%", chan_name(int(x.task_chan())));
    row(out, L"Ограничить значение задания: %s", exporter::boolstr(x.is_restrict_task()));
    row(out, L"Минимальное значение: %1%", real_str(x.min_task()));
    row(out, L"Максимальное значение: %1%", real_str(x.max_task()));
    row(out, L"Ограничивать скорость изменения: %s", exporter::boolstr(x.is_max_delta()));
    row(out, L"Максимальная скорость изменения за секунду: %1%", float_str(x.max_delta()));
    row(out, L"Точность ручного значения задания: %1%", x.hand_prec().title());
    // The active group is kept from zero and shown from one, which matches the numbering of the
    // groups listed below.
    row(out, L"Активная группа коэффициентов: %1%", x.cgroup_num() + 1);
    for (unsigned i = 0; i < regulator::MAX_CGROUPS; ++i) {
        regulator::coeff_group const& g = x.cgroup(i);
        // The two forms differ in the derivative time Td, shown for an inner loop only.
        if (outer)
            row(out, L"Группа коээфициентов %1%: Ко = %2%; Кп = %3%; Ти = %4% c", i + 1, real_str(g.Ko), real_str(g.Kp),
                real_str(g.Ti));
        else
            row(out, L"Группа коээфициентов %1%: Ко = %2%; Кп = %3%; Ти = %4% c; Тд = %5% с", i + 1, real_str(g.Ko),
                real_str(g.Kp), real_str(g.Ti), real_str(g.Td));
    }
}

// Prints the output, the valve and the inner loop of r, then a last part chosen by the scheme. In
// a cascade the next regulator is printed as the outer loop; in the ratio and indirect schemes it
// supplies the set-point data. Other schemes that get that far show the special algorithm.
void export_regulator(std::ostream& out, control_device const& dev, regulator const& r)
{
    using S = schema_type_definition;
    h3(out, exporter::channel_caption(r.name(), L"", L"", r.is_enabled()));
    if (!r.is_enabled())
        return;
    row(out, L"Вид схемы регулирования: %s ", r.schema().title());
    row(out, L"Дискретность трендов контура: %s ", r.trend_period().title());
    export_output_params(out, r);
    export_valve_params(out, r);
    h4(out, L"Внутренний контур");
    {
        indent block(out);
        export_regulator_loop(out, dev, r);
    }
    auto const schema = r.schema().value();
    // Depends on the numeric order of the scheme values: whatever lies above indirect ends here. A
    // new scheme value has to be placed with this test in mind.
    if (schema > S::indirect)
        return;
    regulator const* g = next_regulator(dev, r);
    // When r is the last regulator g is null, and the heading stays without rows.
    if (schema == S::cascad) {
        h4(out, L"Внешний контур");
        indent block(out);
        if (g)
            export_regulator_loop(out, dev, *g);
        return;
    }
    if (schema == S::ratio || schema == S::indirect) {
        if (g)
            export_ratio_params(out, r, *g);
        return;
    }
    // Reached by the schemes up to indirect that were not handled above.
    if (r.alg().value() != regulator_alg_definition::none) {
        h4(out, L"Специальный алгоритм");
        indent block(out);
        row(out, L"%1%", export_regulator_coeffs(r));
    } else {
        h4(out, L"Специальный алгоритм - Нет");
    }
}

void export_regulators(std::ostream& out, control_device const& dev)
{
    // Only the regulator at index 0 gets a section of its own. The size check keeps an empty list
    // from being indexed.
    if (dev.regs().size() > 0)
        export_regulator(out, dev, dev.regs()[0]);
}

// Trends

std::wstring quoted_caption(std::wstring const& name, std::wstring const& pos)
{
    return pos.empty() ? name : name + L" \"" + pos + L"\"";
}

// A trend of a discrete channel has no scale and no choice of how samples are stored, so those two
// rows appear for the other channels only.
void export_trend(std::ostream& out, control_device const& dev, trend const& t)
{
    h3(out, exporter::channel_caption(t.name(), t.pos(), L"", t.is_enabled()));
    if (!t.is_enabled())
        return;
    bool const dsc = dev.is_dsc(int(t.chan()));
    row(out, L"Канал: %s", chan_name(int(t.chan())));
    if (!dsc)
        row(out, L"Пределы запоминания: %s", scale_str(t.sc()));
    row(out, L"Дискретность: %s", t.period().title());
    row(out, L"Длительность: %s", t.length().title());
    if (!dsc)
        row(out, L"Алгоритм запоминания значений: %s", t.sample().title());
}

void export_trends(std::ostream& out, control_device const& dev)
{
    trend_list const& ts = dev.trends();
    for (unsigned i = 0; i < ts.size(); ++i)
        export_trend(out, dev, ts[i]);
}

// Prints the display settings of the group and a table of its lines, each with a trend and a
// colour. The group stores trend numbers and colour indexes; the names come from the device's
// trend list and from the palette.
void export_trend_group(std::ostream& out, control_device const& dev, trend_group const& g)
{
    h3(out, quoted_caption(g.name(), g.pos()));
    row(out, L"Сдвиг по вертикали: %1%%%", g.offset());
    row(out, L"Масштаб по вертикали: %1%%%", g.scale());
    row(out, L"Дискретность отображения: %1%", g.period().title());
    exporter::open_tag(out, "table .bord");
    exporter::open_tag(out, "tr");
    for (wchar_t const* h : {L"№", L"Тренд", L"Цвет"})
        text_tag(out, "th", h);
    exporter::close_tag(out, "tr");
    trend_list const& ts = dev.trends();
    for (unsigned i = 0; i < g.size(); ++i) {
        exporter::open_tag(out, "tr");
        exporter::tag(out, "th", std::to_wstring(i + 1));
        unsigned const t = g[i];
        // Trend numbers count from one: 3 reads ts[2] and is shown as "№03" with its position
        // text. A 0 or a number beyond the list gives "нет", and the range test has to come before
        // the index.
        text_tag(out, "td", t >= 1 && t <= ts.size() ? fmt(L"№%02d %s", t, ts[t - 1].pos()) : std::wstring(L"нет"));
        unsigned const c = g.color(i);
        exporter::open_tag(out, "td style='text-align: left; padding: 5px;'");
        // This cell is written straight to the stream, so the text is passed through html_text and
        // converted to UTF-8 here. A colour index outside the palette leaves the name blank.
        out << platform::sys::wide_to_utf8(html_text(fmt(L"Цвет: %1%", c < PALETTE_SIZE ? palette[c].name : L"")));
        exporter::close_tag(out, "td");
        exporter::close_tag(out, "tr");
    }
    exporter::close_tag(out, "table");
}

void export_trend_groups(std::ostream& out, control_device const& dev)
{
    trend_groups const& gs = dev.trend_group();
    // No return is needed after this row, because the loop below does not run for an empty list.
    if (gs.size() == 0)
        row(out, L"%1% отсутствуют", gs.name());
    for (unsigned i = 0; i < gs.size(); ++i)
        export_trend_group(out, dev, gs[i]);
}

} // namespace kit
