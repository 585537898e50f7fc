/*
 * Writes the report sections for a controller's modules, general settings, inputs, outputs and
 * calculated channels as markup on a stream. Sections take the device model by const reference and
 * read its parts and its profile, which decides which rows and captions apply. For inputs and
 * calculated channels, export_channel_common writes the caption and shared rows first, then a
 * function picked by the channel's kind adds the details. Nothing is kept between calls, so the
 * order of output is simply the order of the calls on the stream.
 */
#include "family42/report_sections.hpp"
#include "family42/profile.hpp"
#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/channel.hpp"
#include "family42/general.hpp"
#include "family42/input_module.hpp"
#include "family42/modif.hpp"
#include "family42/outputs.hpp"
#include "family42/report_output.hpp"
#include "report/report.hpp"
#include "common/message_text.hpp"

#include <algorithm>

namespace kit::family42 {

std::wstring eu_str(general const& g, unsigned i)
{
    // An index at or past MAX_EU gives an empty unit, so a channel with such a code still gets its
    // caption and g.eu is not asked for an entry beyond its range.
    return i < general::MAX_EU ? g.eu(i) : std::wstring();
}

std::wstring calibr_str(analog_input const& a)
{
    // Each sensor kind keeps its calibration in a separate member, so the type must be checked
    // before one is read. The two current kinds share curr_calibr, pn has one fixed range, and any
    // other type yields an empty string, which leaves the calibration row without a value.
    switch (a.type().value()) {
    case analog_input_definition::tp: return a.tp_calibr().title();
    case analog_input_definition::tr3: return a.tr3_calibr().title();
    case analog_input_definition::tr4: return a.tr4_calibr().title();
    case analog_input_definition::cur:
    case analog_input_definition::aout_inp: return a.curr_calibr().title();
    case analog_input_definition::pn: return L"20 - 100 кПа";
    default: return {};
    }
}

namespace {

std::wstring contacts_text(discrete_input const& d)
{
    return d.is_nz() ? L"НЗ" : L"НР";
}

// The role of a contact input: a set point's kind, or a button "КН1".."КН4".
std::wstring role_text(discrete_input const& d)
{
    // Button codes start at 4: butt() of 4 gives "КН1" and 7 gives "КН4". Other codes are read as
    // set point kinds, so is_button() has to be tested first.
    if (d.is_button())
        return L"КН" + std::to_wstring(d.butt() - 3);
    return limit_kind(limit_definition::value_type(d.butt())).tag();
}

// Looks a board code up in the table that `rows` returns and gives its title, or an empty string
// when the code is not listed. `rows` is called at once, so callers test the pointer for null
// beforehand.
std::wstring row_title(module_rows (*rows)(), unsigned value)
{
    module_rows const r = rows();
    auto const it = std::find_if(r.first, r.second, [value](module_row const& e) { return e.value == value; });
    return it == r.second ? std::wstring() : it->record.title;
}

// The boards of an identification image: the own ones, the numbered external input modules and
// the external output module.
void export_image_boards(std::ostream& out, modif_image const& im, modif const& m)
{
    // A slot without a row table is left out of the list. Own boards carry no number, while
    // external ones are numbered by their index, so the first is shown as №0.
    for (unsigned i = 0; i < 2; ++i)
        if (im.int_inps[i].rows)
            item(out, fmt(L"Собственный входной модуль: %1%", row_title(im.int_inps[i].rows, m.int_inps(i))));
    for (unsigned i = 0; i < 2; ++i)
        if (im.ext_inps[i].rows)
            item(out,
                 fmt(L"Внешний входной модуль КОРДА-83 №%1%: %2%", i, row_title(im.ext_inps[i].rows, m.ext_inps(i))));
    if (im.ext_out.rows)
        item(out, fmt(L"Внешний выходной модуль КОРДА-84/77.НФ: %1%", row_title(im.ext_out.rows, m.ext_out())));
}

} // namespace

void export_modif(std::ostream& out, device_model const& dev)
{
    modif const& m = dev.mod();
    h2(out, fmt(L"%1% Версия ПО %2%", m.str(), m.ver_str()));
    h2(out, L"Модули");
    exporter::open_tag(out, "ul");
    // A profile with an identification image describes its boards through the image's own tables,
    // so the slot captions further down are not used. This branch returns early and therefore has
    // to close the list itself.
    if (modif_image const* im = dev.profile().image) {
        export_image_boards(out, *im, m);
        exporter::close_tag(out, "ul");
        return;
    }
    for (unsigned i = 0; i < dev.profile().int_slots; ++i) {
        // The first slot's captions are the controller type's own.
        unsigned const v = m.int_inps(i);
        std::wstring const title = i == 0 ? dev.profile().inputs().slots[0].boards->title(v) : int_module(v).title();
        item(out, fmt(L"Собственный входной модуль: %1%", title));
    }
    // Entry 1 of the profile's slots describes the external input module, however many own slots
    // the loop above has listed.
    item(out, fmt(L"Внешний входной модуль КОРДА-83: %1%", dev.profile().inputs().slots[1].boards->title(m.ext_inp())));
    if (dev.profile().ext_outputs)
        item(out, fmt(L"Внешний выходной модуль КОРДА-84/77.НФ: %1%", ext_out_module(m.ext_out()).title()));
    exporter::close_tag(out, "ul");
}

void export_general(std::ostream& out, device_model const& dev)
{
    general const& g = dev.gen();
    export_units_and_delays(out, g);
    h2(out, L"Сеть");
    row(out, L"Адрес устройства: %1%", unsigned(g.net_params().addr()));
    row(out, L"Протокол: %1%", protocol_text(g.net_params()));
    h2(out, L"Индикатор");
    row(out, L"Контрастность: %1%", g.light_value());
    row(out, L"Яркость: %1%", g.light_level());
    row(out, L"Время отключения подсветки: %1% c", g.light_delay());
    h2(out, L"Прочие настройки");
    // One profile flag governs both loop rows, the display mode here and the permission to change
    // regulators at the end, so a model without loop settings shows neither.
    bool const loops = dev.profile().loop_settings;
    if (loops)
        row(out, L"Режим отображения контуров: %1%", g.mode().title());
    row(out, L"Разрешить блокировки: %1%", exporter::boolstr(g.is_blocks_enabled()));
    row(out, L"Разрешить снятие блокировок без пароля: %1%", exporter::boolstr(g.is_blocks_confirm_enabled()));
    if (loops)
        row(out, L"Разрешить изменение настроек регуляторов в рабочем режиме: %1%",
            exporter::boolstr(g.is_reg_setup()));
}

// Writes the caption and the rows that input kinds share. The result tells the caller whether the
// channel is enabled and its details should follow; a disabled channel gets its caption and
// nothing more.
bool export_channel_common(std::ostream& out, device_model const& dev, input const& in)
{
    general const& g = dev.gen();
    h3(out, exporter::channel_caption(in.descr(), in.posit(), eu_str(g, in.eu()), in.is_enabled()));
    if (!in.is_enabled())
        return false;
    auto const* a = dynamic_cast<analog_input const*>(&in);
    if (a)
        row(out, L"Вид канала: %1%", a->type().title());
    else if (dynamic_cast<discrete_input const*>(&in))
        row(out, L"Вид канала: %1%", std::wstring(L"Дискретный"));
    else if (auto const* c = dynamic_cast<calc_input const*>(&in)) {
        row(out, L"Вид канала: %1%", c->type().title());
        // Of the calculated channels, only a formula goes on to the archive, alarm and delay rows.
        // The others stop after their kind but still return true, because they are enabled.
        if (c->type().value() != calc_type_definition::fml)
            return true;
    }
    // `a` is null for discrete and calculated channels, so it is tested before the type. A
    // non-null dsc() is what counts as emulating a discrete input.
    if (a && a->type().value() == analog_input_definition::cur)
        row(out, L"Эмуляция дискретного: %1%", exporter::boolstr(a->dsc() != nullptr));
    row(out, L"Отключен от архива: %1%", exporter::boolstr(in.is_arch()));
    row(out, L"Отключен от сигнализации: %1%", exporter::boolstr(in.is_alarm()));
    if (!in.is_alarm())
        row(out, L"Самоотключение от опроса: %1%", exporter::boolstr(in.is_self()));
    // The channel holds an index into the delay tables of the general settings, not a time, so
    // changing a table entry changes this row for every channel that refers to it.
    row(out, L"Задержка включения: %1% с", delay_str(g.delays_on()[in.del_on()]));
    row(out, L"Задержка отключения: %1% с", delay_str(g.delays_off()[in.del_off()]));
    return true;
}

void export_limits(std::ostream& out, device_model const&, scaled_input const& s)
{
    export_set_points<limit_kind>(out, s);
}

void export_analog_input(std::ostream& out, device_model const& dev, analog_input const& a)
{
    profile const& prof = dev.profile();
    // The ADC code counts from zero, so code 0 means one step of the profile: with a step of 10
    // ms, code 3 prints 40 ms.
    export_analog_details(out, a, (a.adc() + 1) * prof.adc_step_ms);
}

// Takes the ADC period already in milliseconds, so it needs no profile and a caller may work the
// period out differently.
void export_analog_details(std::ostream& out, analog_input const& a, unsigned adc_ms)
{
    bool const cur = a.type().value() == analog_input_definition::cur;
    row(out, L"Период АЦП: %1% мс", adc_ms);
    row(out, L"Градуировка: %1%", calibr_str(a));
    row(out, L"Пределы шкалы: %1%", scale_str(a.sc()));
    row(out, L"Определение обрыва: %1%", exporter::boolstr(a.is_break()));
    // Coefficient m is dropped only for a current input with a square scale. For other types the
    // square flag is ignored: m is printed and the square scale row is not.
    if (!(cur && a.is_square()))
        row(out, L"Поправочный коэффициент m: %1%", a.m());
    row(out, L"Поправочный коэффициент n: %1%", a.n());
    if (cur)
        row(out, L"Квадратичная шкала: %1%", exporter::boolstr(a.is_square()));
    export_set_points<limit_kind>(out, a);
}

void export_discrete_input(std::ostream& out, device_model const& dev, discrete_input const& d)
{
    // Without report_roles in the profile, the shared layout of export_discrete_details is used
    // instead of the rows below.
    if (!dev.profile().report_roles) {
        export_discrete_details(out, d);
        return;
    }
    row(out, L"Тип контактов: %1%", contacts_text(d));
    row(out, L"Тип входа %1%", role_text(d));
    if (!d.is_button())
        return;
    row(out, L"Информационное значение уставки: %1%", d.limit_val());
    if (d.is_moto())
        row(out, L"Счетчик моточасов: %1%", exporter::boolstr(d.is_moto()));
}

void export_discrete_details(std::ostream& out, discrete_input const& d)
{
    row(out, L"Тип контактов: %1%", contacts_text(d));
    row(out, L"Тип входа: %1%", role_text(d));
    if (!d.is_button())
        row(out, L"Информационное значение уставки: %1%", d.limit_val());
    // The row appears only when the hour counter is on, so its value is always the "yes" text.
    if (d.is_moto())
        row(out, L"Счетчик моточасов: %1%", exporter::boolstr(d.is_moto()));
}

void export_inputs(std::ostream& out, device_model const& dev)
{
    input_modules const& mods = dev.inps();
    for (unsigned m = 0; m < mods.size(); ++m) {
        input_module const& mod = mods[m];
        // Counting starts at the module's start_idx, and size() is the end index, not a number of
        // channels: a start of 2 with a size of 8 visits 2 to 7.
        for (unsigned i = mod.start_idx(); i < mod.size(); ++i) {
            input const& in = mod[i];
            if (!export_channel_common(out, dev, in))
                continue;
            auto const* a = dynamic_cast<analog_input const*>(&in);
            // An analog input working as a discrete one is tested first, because the plain analog
            // branch would also accept it. The dsc() check guards the dereference. An input that
            // is neither analog nor discrete keeps just its common rows.
            if (a && a->is_dsc(false) && a->dsc())
                export_discrete_input(out, dev, *a->dsc());
            else if (a)
                export_analog_input(out, dev, *a);
            else if (auto const* d = dynamic_cast<discrete_input const*>(&in))
                export_discrete_input(out, dev, *d);
        }
    }
}

void export_output(std::ostream& out, device_model const&, output const& o)
{
    export_output_rows<out_type_definition>(out, o);
}

void export_outputs(std::ostream& out, device_model const& dev)
{
    output_modules const& outs = dev.outs();
    // No output is filtered out here, so the list covers each position of each output module.
    for (unsigned m = 0; m < outs.size(); ++m)
        for (unsigned i = 0; i < outs[m].size(); ++i)
            export_output(out, dev, outs[m][i]);
}

void export_calc_range(std::ostream& out, device_model const&, calc_input const& c)
{
    list(out, L"Область значений",
         {fmt(L"Ymin: %1%", real_str(c.sc().low())), fmt(L"Ymax: %1%", real_str(c.sc().high())),
          fmt(L"Начальное значение: %1%", real_str(c.init_value()))});
}

// Range, set points and formula text follow the common rows, which for a formula include the
// delays and flags.
void export_calc_formula(std::ostream& out, device_model const& dev, calc_input const& c)
{
    export_calc_range(out, dev, c);
    export_limits(out, dev, c);
    row(out, L"Формула: %1%", c.formula().text());
}

void export_calc_task(std::ostream& out, device_model const& dev, calc_input const& c)
{
    calc_task const& t = c.task();
    export_calc_range(out, dev, c);
    // Start and stop are stored one higher than the channel index: 1 refers to channel 0, and 0
    // becomes -1. The cast to int keeps that -1 from being passed on as a huge unsigned number.
    list(out, L"Расчет значений",
         {fmt(L"Старт: %1%", channel(int(t.start() - 1), dev.profile().channels).global_name()),
          fmt(L"Стоп: %1%", channel(int(t.stop() - 1), dev.profile().channels).global_name()),
          fmt(L"Циклический: %1%", exporter::boolstr(t.is_loop()))});
    table tab(out, {L"Точка", L"Время", L"Значение"});
    // Points are printed in stored order, without sorting by time.
    for (unsigned i = 0; i < t.size(); ++i) {
        tab.begin_row();
        tab.number_cell(time_text(t[i].time));
        tab.number_cell(real_str(t[i].value));
        tab.end_row();
    }
}

void export_calcs(std::ostream& out, device_model const& dev)
{
    calc_inputs const& calcs = dev.calcs();
    for (unsigned i = 0; i < calcs.size(); ++i) {
        calc_input const& c = calcs[i];
        export_channel_common(out, dev, c);
        // The result of the common part is not used; the channel's own enabled_flag decides
        // whether details follow.
        if (!c.enabled_flag())
            continue;
        // A type other than formula or task adds nothing beyond the common rows.
        switch (c.type().value()) {
        case calc_type_definition::fml: export_calc_formula(out, dev, c); break;
        case calc_type_definition::task: export_calc_task(out, dev, c); break;
        }
    }
}

} // namespace kit::family42
