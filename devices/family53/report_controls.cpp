/*
 * Writes a device's regulators, timers, trends, screen groups and msch screens to a stream as
 * report headings, rows and tables. The writers that take the whole device walk its lists and hand
 * single units to the helpers in the unnamed namespace; a regulator, timer or trend that is not
 * enabled gets a caption and nothing more. Regulators depend on their neighbours, so their helpers
 * receive the whole list and an index. Profile flags decide which rows appear: they come from
 * dev.profile() where a device is passed and from module_profile() inside the regulator helpers.
 */
#include "family53/report_sections.hpp"
#include "family53/channel.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/msch_list.hpp"
#include "family53/regulators.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"
#include "report/control_sections.hpp"
#include "report/mimic_section.hpp"
#include "report/report.hpp"

namespace kit::family53 {

namespace {

// An odd regulator whose enabled predecessor runs it as the outer loop of a cascade.
bool is_outer(regulator_list const& regs, unsigned i)
{
    // The odd test comes first, so regs[i - 1] is not read for index 0. With main_loops_only an
    // odd index is outer whatever its predecessor does; otherwise index 3 is outer only while
    // regulator 2 is both enabled and in cascade.
    return i % 2 == 1
           && (module_profile().report.main_loops_only || (regs[i - 1].is_enabled() && regs[i - 1].is_casc()));
}

// The bounds are printed only while the restriction is on; otherwise the flag stands alone. The
// loop writer also calls this for the next regulator, whose bounds belong to the ratio block.
void task_bounds(std::ostream& out, regulator const& r)
{
    row(out, L"Ограничить значение задания: %s", exporter::boolstr(r.is_restrict_task()));
    if (r.is_restrict_task()) {
        row(out, L"Минимальное значение: %1%", real_str(r.min_task()));
        row(out, L"Максимальное значение: %1%", real_str(r.max_task()));
    }
}

// `net_loops`: loops may run on a network controller, which the external channels reach.
void export_regulator_loop(std::ostream& out, regulator_list const& regs, unsigned index, bool net_loops)
{
    // Prints one loop, inner or outer, from the regulator at `index`, which must be below
    // regs.size(); export_regulator tests this before it passes index + 1. The whole list is
    // needed because the outer test looks at the previous regulator and the ratio block at the
    // next one.
    regulator const& l = regs[index];
    bool const outer = is_outer(regs, index);
    indent block(out);
    // The stored type counts only for a loop that is neither PWM nor outer. In the other cases the
    // title of value 0 is shown, so a stored 2 on a PWM regulator has no effect on this row.
    regulator_type_definition::value_type const kind =
        l.is_pwm() || outer ? regulator_type_definition::value_type(0) : l.type().value();
    row(out, L"Вид регулятора: %1%", tagged_enum<regulator_type_definition>(kind).title());
    // The older loops have none of the later settings.
    bool const later = module_profile().loop_extras;
    // In a cascade the outer loop sets the task of the inner one and drives no valve, so the valve
    // rows here and the Km/Kn or PWM rows further down are left out for it.
    if (!outer) {
        row(out, L"Вид клапана: %1%", l.valve().title());
        if (later)
            row(out, L"Индикация клапана: %1%", l.valve_ind().title());
    }
    row(out, L"Umin: %1%%%", real_str(l.Umin()));
    row(out, L"Umax: %1%%%", real_str(l.Umax()));
    // chan() holds the channel number plus one: 5 names channel 4. task_chan() and ratio_chan()
    // below are passed without the subtraction, so the two forms must not be swapped.
    row(out, L"Переменная: %1%", chan_name(int(l.chan() - 1)));
    if (later)
        row(out, L"Точность ручного значения задания: %1%", l.hand_prec().title());
    // Controller loops are counted from zero in the settings and from one in the report: 0 prints
    // as 1.
    if (net_loops)
        row(out, L"Номер контура регулирования сетевого контроллера: %1%", l.net_num() + 1);
    auto const task = l.task().value();
    // The source of the task is shown only for a loop outside a cascade, as the inner loop of a
    // cascade gets its task from the outer one. Of the sources, only these two name a channel.
    if (!l.is_casc() && !outer) {
        row(out, L"Задание: %1%", l.task().title());
        if (task == regulator_task_definition::function || task == regulator_task_definition::inderect)
            row(out, L"Канал: %1%", chan_name(int(l.task_chan())));
    }
    if (later)
        task_bounds(out, l);
    if (!outer && later) {
        row(out, L"Сохранять задание в режиме автомат: %s", exporter::boolstr(l.is_save_task()));
        row(out, L"Запретить режим автомат: %s", exporter::boolstr(l.is_restrict_auto()));
        row(out, L"Регулятор соотношения: %s", exporter::boolstr(l.is_ratio_task()));
        // Both cases borrow settings from the next regulator in the list, so the last one has no
        // such block: with 8 regulators, index 7 fails the size test and regs[8] is not read.
        if ((task == regulator_task_definition::inderect || l.is_ratio_task()) && index + 1 < regs.size()) {
            regulator const& r2 = regs[index + 1];
            h4(out, L"Соотношение / Косвенное задание");
            indent ratio(out);
            // When the task is both indirect and a ratio, the ratio rows win and the recalculation
            // channel is not printed. The precision and the bounds that follow come from r2 in
            // either case, not from l.
            if (l.is_ratio_task()) {
                row(out, L"Переменная 2: %1%", chan_name(int(l.ratio_chan())));
                row(out, L"Формула: %1%", l.ratio_reversed().title());
            } else
                row(out, L"Канал прямого пересчета: %1%", chan_name(int(r2.chan() - 1)));
            row(out, L"Точность ручного значения задания: %1%", r2.hand_prec().title());
            task_bounds(out, r2);
        }
    }
    row(out, later ? L"Время фильтрации: %1% с" : L"Tфильтрации: %1% с", l.Tf());
    if (!outer) {
        if (l.is_pwm())
            row(out, L"Fвкл: %1% ПВmin: %2%%% ПВmax: %3%%%", real_str(l.Fon()), l.PVmin(), l.PVmax());
        else
            row(out, L"Km: %1% Kn: %2%", l.Km(), l.Kn());
    }
    // The active group is stored from zero and shown from one, to agree with the list below, where
    // group k is read as cgroup(k - 1). The list holds all MAX_CGROUPS groups, not just the active
    // one.
    row(out, L"Активная группа коэффициентов: %1%", l.cgroup_num() + 1);
    for (unsigned k = 1; k <= regulator::MAX_CGROUPS; ++k) {
        auto const& g = l.cgroup(k - 1);
        row(out, L"Группа коээфициентов %1%: Ко = %2%; Кп = %3%; Ти = %4% c; Тд = %5% с", k, real_str(g.Ko),
            real_str(g.Kp), real_str(g.Ti), real_str(g.Td));
    }
}

// Prints a regulator's caption, its output rows, its own loop and, for a cascade, the loop of the
// next regulator as the outer one.
void export_regulator(std::ostream& out, regulator_list const& regs, unsigned index, bool net_loops)
{
    regulator const& r = regs[index];
    // An outer loop has no section of its own, since its predecessor prints it under "Внешний
    // контур"; without this return a cascade would show it twice. Under main_loops_only this also
    // drops an odd regulator whose predecessor is not in cascade.
    if (is_outer(regs, index))
        return;
    h3(out, exporter::channel_caption(r.name(), L"", L"", r.is_enabled()));
    if (!r.is_enabled())
        return;
    // A PWM regulator with valve value 0 works through two outputs. They are listed in the block
    // further down, so the single output row is skipped for it.
    bool const rim = r.is_pwm() && r.valve().value() == 0;
    indent block(out);
    row(out, L"Тип выхода: %1%", std::wstring(r.is_pwm() ? L"ШИМ" : L"Токовый"));
    // The output comes from out1() for PWM and from aout() for a current output; both are stored
    // one above the channel number.
    if (!rim)
        row(out, L"Выход: %1%", chan_name(int((r.is_pwm() ? r.out1() : r.aout()) - 1)));
    row(out, L"Дискретность трендов контура: %1%", r.trend_period().title());
    h4(out, L"Внутренний контур");
    export_regulator_loop(out, regs, index, net_loops);
    // The other branch prints the special algorithm. It needs a current output, no cascade in use,
    // can_casc() true and a nonzero algorithm value, so a PWM regulator does not get that row.
    if (rim) {
        h4(out, L"Настройки контура с РИМ");
        indent rim_block(out);
        row(out, L"Выход+: %1%", chan_name(int(r.out1() - 1)));
        row(out, L"Выход-: %1%", chan_name(int(r.out2() - 1)));
        row(out, L"Верхний концевик: %1%", chan_name(int(r.lim1() - 1)));
        row(out, L"Нижний концевик: %1%", chan_name(int(r.lim2() - 1)));
        row(out, L"Положение клапана: %1%", chan_name(int(r.pos_chan() - 1)));
        row(out, L"Стоп: %1%, время %2% с", chan_name(int(r.stop_chan() - 1)), real_str(r.stopt()));
        // The stroke time is a count of 1 s steps, or of 5 s steps when coarse: a count of 12
        // prints as 12 s or as 60 s.
        row(out, L"Время хода клапана: %1% с", unsigned(r.Tx().count()) * (r.Tx().is_coarse() ? 5u : 1u));
    } else if (!r.is_pwm() && !r.is_casc() && r.can_casc() && r.alg().value() != 0)
        row(out, L"Специальный алгоритм %1%", export_regulator_coeffs(r));
    // The size test keeps a cascade flag on the last regulator from reaching past the end of the
    // list.
    if (r.is_casc() && index + 1 < regs.size()) {
        h4(out, L"Внешний контур");
        export_regulator_loop(out, regs, index + 1, net_loops);
    }
}

void export_timer(std::ostream& out, family_device const& dev, timer const& t)
{
    h3(out, exporter::channel_caption(t.name(), L"", L"", t.is_enabled()));
    if (!t.is_enabled())
        return;
    row(out, L"Тип таймера: %s", t.type().title());
    channel const c(int(t.chnum()));
    // For a discrete channel the edge alone is the cause, so nothing follows its name; for the
    // others the set point's tag is appended directly to the name.
    row(out, L"Причина %s: %s%s", std::wstring(t.front() ? L"включения" : L"отключения"), c.global_name(),
        c.is_dsc(dev) ? std::wstring() : t.chlim().tag());
    row(out, L"Длительность: %s с", delay_str(t.len()));
}

void export_trend(std::ostream& out, family_device const& dev, trend const& t)
{
    channel const c(int(t.chan()));
    // The unit belongs to the caption, so it is worked out before the enabled test. When out(dev)
    // holds it stays empty and the trend's eu() is not looked up.
    std::wstring const eu = c.out(dev) ? std::wstring() : eu_str(dev, t.eu());
    h3(out, exporter::channel_caption(t.name(), t.pos(), eu, t.is_enabled()));
    if (!t.is_enabled())
        return;
    // A discrete channel has no scale to record within, so its limits, storage and sampling rows
    // are left out; the period and length rows stay.
    bool const dsc = c.is_dsc(dev);
    row(out, L"Канал: %s", c.global_name());
    if (!dsc)
        row(out, L"Пределы запоминания: %s", scale_str(t.sc()));
    row(out, L"Дискретность: %s", t.period().title());
    row(out, L"Длительность: %s", t.length().title());
    if (!dsc) {
        row(out, L"Хранить: %s", t.store().title());
        row(out, L"Алгоритм запоминания значений: %s", t.sample().title());
    }
}

void slot_cell(std::ostream& out, unsigned stored)
{
    // Group cells hold the channel number plus one: 5 names channel 4. A stored 0 wraps in
    // unsigned arithmetic and reaches chan_name as -1 after the cast.
    text_tag(out, "td", chan_name(int(stored - 1)));
}

void header(std::ostream& out, std::vector<std::wstring> const& cells)
{
    // Leaves the table open after its heading row; the caller adds the rows and must close "table"
    // itself.
    exporter::open_tag(out, "table .bord");
    exporter::open_tag(out, "tr");
    for (auto const& c : cells)
        text_tag(out, "th", c);
    exporter::close_tag(out, "tr");
}

void numbered_row(std::ostream& out, unsigned i)
{
    // Opens a row and writes its number as a heading cell. The row stays open for the caller's
    // cells, and the caller must close "tr".
    exporter::open_tag(out, "tr");
    exporter::open_tag(out, "th");
    out << i;
    exporter::close_tag(out, "th");
}

void export_trend_groups(std::ostream& out, family_device const& dev)
{
    trend_ifaces const& list = dev.ifaces().trend_screens;
    trend_list const& trends = dev.trends();
    h2(out, list.name());
    for (unsigned g = 0; g < list.size(); ++g) {
        trend_group const& group = list[g];
        h3(out, quoted_caption(group.name(), group.pos()));
        row(out, L"Сдвиг по вертикали: %1%%%", group.offset());
        row(out, L"Масштаб по вертикали: %1%%%", group.scale());
        row(out, L"Дискретность отображения: %1%", group.period().title());
        if (dev.profile().group_horz || dev.profile().trend_horz)
            row(out, L"Горизонтальная ориентация: %1%", exporter::boolstr(group.is_horz()));
        header(out, {L"№", L"Тренд"});
        // Layouts without twelve-trend groups show eight whatever the group says.
        unsigned const rows = dev.profile().trend_group_full ? group.size() : 8;
        for (unsigned i = 1; i <= rows; ++i) {
            // Members are trend numbers counted from one: 3 reads trends[2] and prints "№03"
            // before its position. Zero or a number beyond the list prints "нет", and the range
            // test runs before the list is indexed.
            unsigned const n = group[i - 1];
            numbered_row(out, i);
            text_tag(out, "td", n >= 1 && n <= trends.size() ? fmt(L"№%02d %s", n, trends[n - 1].pos()) : L"нет");
            exporter::close_tag(out, "tr");
        }
        exporter::close_tag(out, "table");
    }
}

void export_bar_groups(std::ostream& out, family_device const& dev)
{
    bar_ifaces const& list = dev.ifaces().bar_screens;
    h2(out, list.name());
    for (unsigned g = 0; g < list.size(); ++g) {
        bar_group const& group = list[g];
        h3(out, quoted_caption(group.name(), group.pos()));
        if (dev.profile().bar_orientation)
            row(out, L"Ориентация: %1%", group.orientation().title());
        if (dev.profile().group_horz)
            row(out, L"Горизонтальная ориентация: %1%", exporter::boolstr(group.is_horz()));
        header(out, {L"№", L"Канал"});
        // Here the row count is the group's own size whatever the profile, and a cell holds a
        // channel rather than a trend number.
        for (unsigned i = 1; i <= group.size(); ++i) {
            numbered_row(out, i);
            slot_cell(out, group[i - 1]);
            exporter::close_tag(out, "tr");
        }
        exporter::close_tag(out, "table");
    }
}

// The cells of a group as a table of `cols` columns and `rows` rows, numbered across the top and
// down the side; the group keeps its cells column by column, `stride` to a column.
template <class G>
void cell_table(std::ostream& out, G const& group, unsigned cols, unsigned rows, unsigned stride)
{
    // The blank first heading stands over the column of row numbers; without it the column numbers
    // would shift one place to the left.
    std::vector<std::wstring> head{L""};
    for (unsigned c = 1; c <= cols; ++c)
        head.push_back(std::to_wstring(c));
    header(out, head);
    for (unsigned r = 1; r <= rows; ++r) {
        numbered_row(out, r);
        // Moving right by one column skips a whole stored column: with a stride of 6, column 2 of
        // row 3 reads group[8]. The stride can differ from `rows`, so fewer rows may be shown than
        // a stored column holds.
        for (unsigned c = 1; c <= cols; ++c)
            slot_cell(out, group[(c - 1) * stride + (r - 1)]);
        exporter::close_tag(out, "tr");
    }
    exporter::close_tag(out, "table");
}

void export_analog_groups(std::ostream& out, family_device const& dev)
{
    analog_ifaces const& list = dev.ifaces().analog_screens;
    h2(out, list.name());
    for (unsigned g = 0; g < list.size(); ++g) {
        analog_group const& group = list[g];
        // The large layout needs both the group's flag and a profile that knows it; otherwise the
        // flag is ignored and the ordinary grid is used.
        bool const large = group.is_large() && dev.profile().signal_large;
        unsigned const cols = large ? analog_group::LARGE_COL_COUNT : analog_group::COL_COUNT;
        unsigned const rows = large ? analog_group::LARGE_ROW_COUNT : analog_group::ROW_COUNT;
        h3(out, quoted_caption(group.name(), group.pos()));
        if (dev.profile().signal_large)
            row(out, L"Вид интерфейса: %1%", std::wstring(large ? L"Увеличенный" : L"Обычный"));
        // With signal_grid_24 the group is laid out like a value group, and the sizes chosen above
        // are not used. In the other case the stride stays ROW_COUNT even for the large layout,
        // because only the visible part changes, not the way cells are stored.
        if (dev.profile().report.signal_grid_24)
            cell_table(out, group, value_group::COL_COUNT, value_group::ROW_COUNT, value_group::ROW_COUNT);
        else
            cell_table(out, group, cols, rows, analog_group::ROW_COUNT);
    }
}

void export_value_groups(std::ostream& out, family_device const& dev)
{
    value_ifaces const& list = dev.ifaces().value_screens;
    h2(out, list.name());
    for (unsigned g = 0; g < list.size(); ++g) {
        value_group const& group = list[g];
        h3(out, quoted_caption(group.name(), group.pos()));
        cell_table(out, group, value_group::COL_COUNT, value_group::ROW_COUNT, value_group::ROW_COUNT);
    }
}

// "LL L Обрыв " of the set-point bits of a banner; "нет" for none.
std::wstring banner_limits(std::uint8_t bits)
{
    if (bits == 0)
        return L"нет";
    std::wstring s;
    // A set point's enumeration value is its bit number, and the tags come out in table order.
    // Each one adds a space after itself, so the text ends with a space.
    for (auto e = limit_kind::table().first; e != limit_kind::table().second; ++e)
        if (bits & (1u << unsigned(e->value)))
            s += std::wstring(e->record.tag) + L" ";
    // The break flag has its own bit outside the set point table: 0x10 alone gives "Обрыв ".
    if (bits & 0x10)
        s += L"Обрыв ";
    return s;
}

void size_row(std::ostream& out, msch::element const& e)
{
    row(out, L"Ширина: %4d Высота: %4d", e.width(), e.height());
}

// Prints the rows common to the element types, then those its type uses. The channel number is
// passed on as stored, without the subtraction that group cells need.
void export_msch_element(std::ostream& out, family_device const& dev, msch::element const& e)
{
    channel const c(int(e.chan()));
    h4(out, e.name());
    row(out, L"Канал: %1%", c.global_name());
    markup_row(out, L"Цвет: " + color_cell(e.color()));
    markup_row(out, L"Фон: " + (e.transparent() ? std::wstring(L"прозрачный") : color_cell(e.back())));
    row(out, L"X: %4d Y: %4d", e.left(), e.top());
    switch (e.type().value()) {
    case msch_element_definition::value:
        if (e.is_analog(dev)) {
            // Font sizes are stored from zero and shown from one.
            row(out, L"Размер шрифта: %1%", e.font() + 1);
            row(out, L"Количество цифр: %1%", e.digits());
        }
        break;
    case msch_element_definition::icon:
        row(out, L"Размер шрифта: %1%", e.font() + 1);
        // Only the first character of an icon's text is reported; an empty text gives an empty
        // row, as substr(0, 1) is valid on an empty string.
        row(out, L"Текст: %1%", e.text().substr(0, 1));
        if (c.out(dev)) {
            row(out, L"Вид: %1%", e.icon().title());
            if (e.icon().value() == msch_icon_definition::valve)
                row(out, L"Тип клапана: %1%", e.invers().title());
            row(out, L"Отображать: %1%", e.status().title());
            row(out, L"Направление: %1%", e.dir().title());
        }
        break;
    case msch_element_definition::banner:
        size_row(out, e);
        row(out, L"Размер шрифта: %1%", e.font() + 1);
        row(out, L"Текст: %1%", e.text());
        // An analog banner reacts to set points, so their bits are listed; any other banner shows
        // the state at which it is displayed.
        if (e.is_analog(dev))
            row(out, L"Уставки: %1%", banner_limits(e.limits()));
        else
            row(out, L"Отображать: %1%", e.status().title());
        break;
    case msch_element_definition::bar:
        size_row(out, e);
        row(out, L"Направление: %1%", e.dir().title());
        row(out, L"Показывать срабатывание уставок цветом: %1%", exporter::boolstr(e.color_limits()));
        break;
    // A gauge has a single size, taken from the width; its height is not reported.
    case msch_element_definition::gauge: row(out, L"Размер: %4d", e.width()); break;
    case msch_element_definition::stream:
        size_row(out, e);
        row(out, L"Направление: %1%", e.dir().title());
        break;
    default: break;
    }
}

} // namespace

// Has external linkage, unlike the helpers above, because the header declares it; that declaration
// also lets export_regulator call it before this definition.
std::wstring export_regulator_coeffs(regulator const& r)
{
    return regulator_coeffs_str(r);
}

void export_regulators(std::ostream& out, family_device const& dev)
{
    // Every index is visited, outer loops included; export_regulator itself decides which ones to
    // skip. External channels in the profile switch on the row for the network controller's loop.
    regulator_list const& regs = dev.regs();
    for (unsigned i = 0; i < regs.size(); ++i)
        export_regulator(out, regs, i, dev.profile().has_ext_chans());
}

void export_timers(std::ostream& out, family_device const& dev)
{
    for (unsigned i = 0; i < dev.timers().size(); ++i)
        export_timer(out, dev, dev.timers()[i]);
}

void export_trends(std::ostream& out, family_device const& dev)
{
    for (unsigned i = 0; i < dev.trends().size(); ++i)
        export_trend(out, dev, dev.trends()[i]);
}

void export_ifaces(std::ostream& out, family_device const& dev)
{
    iface_groups const& ifaces = dev.ifaces();
    // The "отсутствуют" row appears only when all four kinds are empty. If at least one has
    // groups, the empty kinds are passed over without a heading.
    if (ifaces.trend_screens.empty() && ifaces.bar_screens.empty() && ifaces.value_screens.empty()
        && ifaces.analog_screens.empty()) {
        row(out, L"%1% отсутствуют", ifaces.name());
        return;
    }
    if (!ifaces.trend_screens.empty())
        export_trend_groups(out, dev);
    if (!ifaces.bar_screens.empty())
        export_bar_groups(out, dev);
    if (!ifaces.value_screens.empty())
        export_value_groups(out, dev);
    if (!ifaces.analog_screens.empty())
        export_analog_groups(out, dev);
}

void export_mschs(std::ostream& out, family_device const& dev)
{
    msch_list const& list = dev.mschs();
    if (list.empty()) {
        row(out, L"%1% отсутствуют", list.name());
        return;
    }
    for (unsigned i = 0; i < list.size(); ++i) {
        msch const& m = list[i];
        h3(out, quoted_caption(m.name(), m.pos()));
        // Only the presence of a background image is reported, not its name.
        row(out, L"Фоновое изображение: %1%", exporter::boolstr(!m.back().empty()));
        markup_row(out, L"Цвет фона: " + color_cell(m.color()));
        // Places of type none are unused and skipped, so m.size() can exceed the number of
        // elements printed.
        for (unsigned j = 0; j < m.size(); ++j)
            if (m[j].type().value() != msch_element_definition::none)
                export_msch_element(out, dev, m[j]);
    }
}

} // namespace kit::family53
