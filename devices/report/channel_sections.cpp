/*
 * Writes the channel part of a device report to a stream as headings, rows, lists and tables: the
 * modification, the inputs, the calculated channels, the outputs and the external channels. The
 * plural functions walk a model collection in its own order and hand over one channel at a time,
 * whose captioned heading comes first; a disabled channel gets nothing beyond that heading. The
 * device's profile decides which rows and titles a module of the family has. The model is only
 * read, and output goes straight to the stream, so the order of calls is the order of the
 * document.
 */
#include "report/channel_sections.hpp"
#include "report/report.hpp"

#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/extern_chan.hpp"
#include "model/extern_device.hpp"
#include "model/input_module.hpp"
#include "model/modbus_chan.hpp"
#include "model/modif.hpp"
#include "model/output.hpp"

namespace kit {

namespace {

template <class E>
std::wstring title(E const& e)
{
    return e.title();
}

// Where the acknowledgement is a choice of five, only the first-press modes acknowledge at once.
bool is_one_press(model_device const& dev, output const& o)
{
    // Without that choice in the profile the output's plain flag answers; confirm() is consulted
    // only when the profile offers the modes.
    if (!dev.profile().out_record.confirm_choice)
        return o.is_confirm();
    auto const k = o.confirm().value();
    return k == confirm_type_definition::kv1_on || k == confirm_type_definition::kv1_off;
}

// Index 0 is the switching-on condition and 1 the switching-off one, as export_output uses them.
// Each can be an algorithm or a formula independently of the other.
std::wstring formula_text(output const& o, unsigned i)
{
    return o.is_algo(i) ? o.alg(i).str() : o.fml(i).str();
}

} // namespace

void export_modif(std::ostream& out, model_device const& dev)
{
    modif const& m = dev.mod();
    h2(out, fmt(L"%s Версия ПО %s", m.str(), m.ver().str()));
    // A profile with this heading ends the section here, so the board, safety and external module
    // rows below are not written for it.
    if (m.profile().report.modules_heading) {
        h2(out, L"Собственные входные модули");
        exporter::open_tag(out, "ul");
        exporter::close_tag(out, "ul");
        return;
    }
    row(out, L"Исполнение: %s", board_type(m.int_inps(0)).title());
    // A plain modification is fully described by its board row.
    if (m.profile().plain_modif)
        return;
    row(out, L"Собственные дискретные входы: %s", exporter::boolstr(m.is_discr_inps()));
    row(out, L"Модификация: %s", std::wstring(m.is_ex() ? L"Искробезопасная" : L"Без искрозащиты"));
    // A controller without an external module has no row of it.
    if (m.profile().mod.ext_module_row)
        row(out, m.profile().mod.ext_module_row, ext_board_type(m.ext_inp()).title());
}

// Writes the heading and the rows common to inputs and calculated channels. The result tells the
// caller whether to go on with the rows of the channel's type: false means that the channel is
// disabled or that its analog input serves as an output, and is finished here.
bool export_input_header(std::ostream& out, model_device const& dev, input const& in)
{
    std::wstring const title = dev.profile().report.named_inputs ? in.name() : in.descr(dev.mod().is_ex());
    h3(out, exporter::channel_caption(title, in.posit(), in.meas(), in.is_enabled()));
    if (!in.is_enabled())
        return false;
    // The casts find the concrete kind of input; when both give null, the kind row below says
    // discrete.
    auto const* a = dynamic_cast<analog_input const*>(&in);
    auto const* c = dynamic_cast<calc_input const*>(&in);
    // An analog input working as an output shows only its target channel and two coefficients. The
    // stored channel number counts from one and channel() takes an index from zero, so 1 becomes
    // channel(0).
    if (in.is_aout() && a) {
        row(out, L"Аналоговый канал: %s", channel(int(a->analog_out_chan() - 1)).global_name());
        row(out, L"Km: %s", a->m());
        row(out, L"Kn: %s", a->n());
        return false;
    }
    if (a)
        row(out, L"Вид канала: %s", a->type().title());
    else if (c)
        row(out, L"Вид канала: %s", c->type().title());
    else
        row(out, L"Вид канала: %s", std::wstring(L"Дискретный"));
    // Only formula channels share the archive, alarm and delay rows below. Table, hand and task
    // channels return true at this point, so their own rows still follow.
    if (c && c->type().value() != calc_type_definition::fml)
        return true;
    bool const cur = a && a->type().value() == analog_input_definition::cur;
    if (cur)
        row(out, L"Эмуляция дискретного: %s", exporter::boolstr(a->dsc() != nullptr));
    row(out, L"Отключен от архива: %s", exporter::boolstr(in.is_arch()));
    row(out, L"Отключен от сигнализации: %s", exporter::boolstr(in.is_alarm()));
    // An analog input that carries a discrete part counts as discrete, so its delays get the plain
    // title even where the profile ties delays to limits.
    bool const discrete = dynamic_cast<discrete_input const*>(&in) || (a && a->dsc());
    list(out, discrete || !dev.profile().report.limit_delays ? L"Задержки" : L"Задержки по уставкам",
         {fmt(L"Включения: %s с", float_str(in.del_on())), fmt(L"Отключения: %s с", float_str(in.del_off()))});
    // A true is_alarm() is printed above as disconnected from the alarms, so this row appears only
    // for an input that still takes part in them.
    if (!in.is_alarm())
        row(out, L"Самоотключение от опроса: %s", exporter::boolstr(in.is_self()));
    return true;
}

// Shared by analog inputs and formula channels, so a change to the limit list shows in both
// sections.
void export_scaled_limits(std::ostream& out, model_device const& dev, scaled_input const& in)
{
    // Without rate windows the common set point export is enough; the loop below exists to add the
    // times.
    if (!dev.profile().report.rate_windows) {
        export_set_points<limit_kind>(out, in);
        return;
    }
    std::vector<std::wstring> items;
    // table() gives a pair of pointers, the first row and the end, and the list keeps the order of
    // that table.
    for (auto e = limit_kind::table().first; e != limit_kind::table().second; ++e) {
        limit const& l = in.lim(limit_kind(e->value));
        std::wstring const value = l.is_enabled() ? fmt(L"%s", real_str(l.value())) : L"отключена";
        // Only enabled LS and HS limits get a time. With speed_down() at 5, an enabled LS ends in
        // " ; за время : 5 мин"; for the others the suffix stays empty.
        std::wstring suffix;
        if (l.is_enabled() && e->value == limit_definition::LS)
            suffix = fmt(L" ; за время : %s мин", in.speed_down());
        else if (l.is_enabled() && e->value == limit_definition::HS)
            suffix = fmt(L" ; за время : %s мин", in.speed_up());
        items.push_back(fmt(L"%s: %s %s", e->record.title, value, suffix));
    }
    list(out, L"Уставки", items);
}

namespace {

// Precision, calibration, scale, zero binding and the break detection of the types that detect one.
void export_metrology(std::ostream& out, analog_input const& in)
{
    using A = analog_input_definition;
    auto const type = in.type().value();
    row(out, L"Точность отображения: %s", in.precision().title());
    std::wstring calibr;
    // Each input type keeps its calibration in an enumeration of its own, so the type selects the
    // getter. pn has no getter here and shows the title of its enumeration's default value; a type
    // outside the cases leaves the text empty, but the row is still written. A new input type
    // needs a case here.
    switch (type) {
    case A::tp: calibr = in.tp_calibr().title(); break;
    case A::tr3: calibr = in.tr3_calibr().title(); break;
    case A::tr4: calibr = in.tr4_calibr().title(); break;
    case A::cur: calibr = in.curr_calibr().title(); break;
    case A::vlt: calibr = in.volt_calibr().title(); break;
    case A::pn: calibr = tagged_enum<pn_calibr_definition>().title(); break;
    default: break;
    }
    row(out, L"Градуировка: %s", calibr);
    row(out, L"Пределы шкалы: %s", scale_str(in.sc()));
    row(out, L"Привязка к минимуму: %s", real_str(in.zero_value()));
    // Current inputs get no break row in this layout, while the short layout in
    // export_analog_input writes it for every type.
    if (type != A::cur)
        row(out, L"Определение обрыва: %s", exporter::boolstr(in.is_break()));
}

} // namespace

void export_analog_input(std::ostream& out, model_device const& dev, analog_input const& in)
{
    using A = analog_input_definition;
    auto const type = in.type().value();
    channel_profile const& prof = dev.profile();
    if (prof.input_record.stat)
        row(out, L"Хозучет: %s", in.stat().title());
    // Without metrology the profile gets just the scale and break rows; otherwise export_metrology
    // writes both among its own, so the two branches must stay exclusive to avoid duplicates.
    if (!prof.report.input_metrology) {
        row(out, L"Пределы шкалы: %s", scale_str(in.sc()));
        row(out, L"Определение обрыва: %s", exporter::boolstr(in.is_break()));
    } else {
        export_metrology(out, in);
    }
    // m is left out only when a current input also has the square scale. The square flag on an
    // input of another type does not hide it.
    if (!(type == A::cur && in.is_square()))
        row(out, L"Поправочный коэффициент m: %s", in.m());
    row(out, L"Поправочный коэффициент n: %s", in.n());
    if (type == A::cur) {
        row(out, L"Квадратичная шкала: %s", exporter::boolstr(in.is_square()));
        // The tolerances are given in milliamperes and are shown only for the 4–20 mA calibration.
        if (in.curr_calibr().value() == curr_calibr_definition::m4_20) {
            row(out, L"Нижний допуск по шкале: %s мА", real_str(in.oversize().low()));
            row(out, L"Верхний допуск по шкале: %s мА", real_str(in.oversize().high()));
        }
    }
    export_scaled_limits(out, dev, in);
    // The doubled percent sign is the format's escape and prints as one, so a value shown as 2
    // gives "2%".
    if (in.hyster())
        item(out, fmt(L"Ручной гистерезис: %s%%", real_str(in.hyster_value())));
    // Zero means no filtering to report, so the row is dropped instead of showing 0 seconds.
    if (in.filter() != 0)
        row(out, L"Время фильтрации: %s с", in.filter());
}

// Also receives the discrete part of a current input, so it must not assume that the input came
// from a discrete module.
void export_discrete_input(std::ostream& out, discrete_input const& in)
{
    row(out, L"Тип датчика: %s", in.sensor_type().title());
    row(out, L"Тип контактов: %s", std::wstring(in.is_nz() ? L"НЗ" : L"НР"));
    // An input assigned to an acknowledgement button raises no signal of its own in the report:
    // the button row replaces the alarm kind, the limit text and the hour counter.
    if (in.butt().value() != ack_type_definition::none) {
        row(out, L"Кнопка квитирования внешнего табло: %s", in.butt().tag());
        return;
    }
    row(out, L"Вид сигнализации: %s", in.limit().title());
    row(out, L"Информационное значение уставки: %s", in.limit_val());
    // The row appears only when the counter is on, hence the constant true.
    if (in.is_moto())
        row(out, L"Счетчик моточасов: %s", exporter::boolstr(true));
}

void export_inputs(std::ostream& out, model_device const& dev)
{
    input_modules const& mods = dev.inps();
    for (unsigned m = 0; m < mods.size(); ++m) {
        input_module const& mod = mods[m];
        // A module with no inputs is passed over before its heading, so no empty section appears.
        if (mod.size() == 0)
            continue;
        h2(out, mod.descr(dev.mod()));
        for (unsigned i = 0; i < mod.size(); ++i) {
            input const* in = mod[i];
            // The null test must come first, since the header call dereferences the pointer. That
            // call also writes the heading, so it has to run once for each input, before any of
            // its type's rows.
            if (!in || !export_input_header(out, dev, *in))
                continue;
            if (auto const* d = dynamic_cast<discrete_input const*>(in))
                export_discrete_input(out, *d);
            else if (auto const* a = dynamic_cast<analog_input const*>(in)) {
                // The type is tested along with dsc(): only a current input is reported through
                // its discrete part, and any other type keeps its analog rows.
                if (a->type().value() == analog_input_definition::cur && a->dsc())
                    export_discrete_input(out, *a->dsc());
                else
                    export_analog_input(out, dev, *a);
            }
        }
    }
}

void export_calc_params(std::ostream& out, model_device const& dev, calc_input const& c)
{
    row(out, L"Хозучет: %s", c.stat().title());
    row(out, L"Точность отображения: %s", c.precision().title());
    // For a formula channel the scale bounds the result, hence Ymin and Ymax; the table and hand
    // exports print the same sc() as Xmin and Xmax.
    list(out, L"Область значений",
         {fmt(L"Ymin: %s", real_str(c.sc().low())), fmt(L"Ymax: %s", real_str(c.sc().high())),
          fmt(L"Начальное значение: %s", real_str(c.init_value())),
          fmt(L"За пределами шкалы: %s", std::wstring(c.sc_out() ? L"Обрыв" : L"Предельное значение"))});
    export_scaled_limits(out, dev, c);
    if (c.hyster())
        item(out, fmt(L"Ручной гистерезис: %s%%", real_str(c.hyster_value())));
    row(out, L"Формула: %s", c.formula().text());
}

void export_calc_table(std::ostream& out, calc_input const& c)
{
    calc_table const& t = c.table();
    // Outside the range the channel gives either a break or a fixed value, and that value is
    // init_value(), which the other two calculation kinds print as the initial value.
    list(out, L"Область значений",
         {fmt(L"Xmin: %s", real_str(c.sc().low())), fmt(L"Xmax: %s", real_str(c.sc().high())),
          fmt(L"Вне области: %s", t.out_break() ? std::wstring(L"обрыв") : real_str(c.init_value()))});
    table tab(out, {L"Точка", L"Значение X", L"Значение Y"});
    for (unsigned i = 0; i < t.size(); ++i) {
        tab.begin_row();
        // X is obtained from the point's index and the scale bounds, so a changed scale moves the
        // whole X column, while Y is read from the table by index.
        tab.number_cell(float_str(t.x(i, c.sc().low(), c.sc().high())));
        tab.number_cell(real_str(t[i]));
        tab.end_row();
    }
}

namespace {

// Precision stands inside the list here, not in a row of its own as for formula channels, next to
// the step by which the value changes.
void export_calc_hand(std::ostream& out, calc_input const& c)
{
    calc_const const& k = c.c_const();
    list(out, L"Область значений",
         {fmt(L"Xmin: %s", real_str(c.sc().low())), fmt(L"Xmax: %s", real_str(c.sc().high())),
          fmt(L"Начальное значение: %s", real_str(c.init_value())),
          fmt(L"За пределами шкалы: %s", std::wstring(c.sc_out() ? L"Обрыв" : L"Предельное значение")),
          fmt(L"Точность отображения: %s", c.precision().title()), fmt(L"Шаг изменения: %s", real_str(k.step_val()))});
    table tab(out, {L"Точка", L"Наименование", L"Значение"});
    for (unsigned i = 0; i < k.size(); ++i) {
        tab.begin_row();
        tab.text_cell(k[i].title);
        tab.number_cell(real_str(k[i].value));
        tab.end_row();
    }
}

} // namespace

void export_calcs(std::ostream& out, model_device const& dev)
{
    calc_inputs const& cs = dev.calcs();
    for (unsigned i = 0; i < cs.size(); ++i) {
        calc_input const& c = cs[i];
        if (!export_input_header(out, dev, c))
            continue;
        // A task channel falls to the default case and keeps only the heading and kind row that
        // export_input_header has written.
        switch (c.type().value()) {
        case calc_type_definition::fml: export_calc_params(out, dev, c); break;
        case calc_type_definition::tbl: export_calc_table(out, c); break;
        case calc_type_definition::hand: export_calc_hand(out, c); break;
        default: break;
        }
    }
}

void export_output(std::ostream& out, model_device const& dev, output const& o)
{
    h3(out, exporter::channel_caption(o.name(), o.posit(), L"", o.is_enabled()));
    if (!o.is_enabled())
        return;
    row(out, L"Вид канала: %s", o.type().title());
    row(out, L"Инверсия: %s", exporter::boolstr(o.is_invers()));
    row(out, L"Отключен от архива: %s", exporter::boolstr(o.is_arch()));
    if (o.type().value() == out_type_definition::signal) {
        std::vector<std::wstring> items{fmt(L"Тип: %s", o.signal().title()),
                                        fmt(L"Вид прерывания: %s", o.stop().title())};
        // A sound signal has no acknowledgement row; the external panel number after it is listed
        // for every signal type.
        if (o.signal().value() != signal_type_definition::sound)
            items.push_back(fmt(L"Квитирование одним нажатием: %s", exporter::boolstr(is_one_press(dev, o))));
        items.push_back(fmt(L"номер внешнего табло: %s", o.butt()));
        list(out, L"Параметры сигнала", items);
    }
    row(out, L"Задержка срабатывания: %s с", float_str(o.del_on()));
    row(out, L"Время принудительного отключения: %s с", float_str(o.del_off()));
    row(out, L"Текст при включении: %s", o.on_text());
    row(out, L"Текст при выключении: %s", o.off_text());
    row(out, L"Формула срабатывания: %s", formula_text(o, 0));
    // Only a discrete output has a separate switching-off condition. For the other types the
    // formula at index 0 is the only one shown.
    if (o.type().value() == out_type_definition::discrete)
        row(out, L"Формула отключения: %s", formula_text(o, 1));
}

void export_outputs(std::ostream& out, model_device const& dev)
{
    outputs const& os = dev.outs();
    // Zero means that the outputs are not grouped by module, and testing it first also keeps the
    // remainder from dividing by zero. With 8 outputs per module, index 0 opens module 01 and
    // index 8 gives 8 / 8 + 1, module 02.
    unsigned const by = dev.profile().outputs_by_module;
    for (unsigned i = 0; i < os.size(); ++i) {
        if (by && i % by == 0)
            h2(out, fmt(L"Выходной модуль %02d", i / by + 1));
        export_output(out, dev, os[i]);
    }
}

// The caller has already written the heading and the protocol's own list. The modbus flag is its
// decision on the protocol and is not worked out again here.
void export_extern_analog(std::ostream& out, model_device const& dev, extern_chan const& c, bool modbus)
{
    if (dev.profile().ext_chan_record.stat)
        row(out, L"Хозучет: %s", c.stat().title());
    row(out, L"Точность отображения: %s", c.precision().title());
    if (!modbus)
        row(out, L"Переопределять настройки: %s", exporter::boolstr(c.is_self_lim()));
    row(out, L"Пределы шкалы: %s", scale_str(c.sc()));
    row(out, L"За пределами шкалы: %s", c.scale_out().title());
    if (modbus)
        row(out, L"Квадратичная шкала датчика: %s", exporter::boolstr(c.is_square()));
    row(out, L"Поправочный коэффициент m: %s", c.m());
    row(out, L"Поправочный коэффициент n: %s", c.n());
    // A KORBUS channel that does not override the settings has no limits, hysteresis or delays of
    // its own to show. A Modbus channel always goes on to them.
    if (!modbus && !c.is_self_lim())
        return;
    std::vector<std::wstring> items;
    // These limits carry no rate windows, so the items are built here without the time suffix of
    // export_scaled_limits.
    for (auto e = limit_kind::table().first; e != limit_kind::table().second; ++e) {
        limit const& l = c.lim(limit_kind(e->value));
        items.push_back(
            fmt(L"%s: %s", e->record.title, l.is_enabled() ? real_str(l.value()) : std::wstring(L"отключена")));
    }
    list(out, L"Уставки", items);
    if (c.hyster())
        item(out, fmt(L"Ручной гистерезис: %s%%", float_str(c.hyster_value())));
    row(out, L"Задержка включения: %s с", float_str(c.del_on()));
    row(out, L"Задержка отключения: %s с", float_str(c.del_off()));
    row(out, L"Отключить опрос после срабатывания: %s", exporter::boolstr(c.is_self()));
}

void export_extern_chan(std::ostream& out, model_device const& dev, extern_chan const& c)
{
    // The value 1 stays for a disabled channel or a device number out of range, which leads to the
    // KORBUS branch below.
    unsigned protocol_type = 1;
    // The range test guards the index into the device list. A device on the bus follows the
    // master's protocol type, while any other device brings its own type.
    if (c.is_enabled() && c.devnum() < extern_devices::MAX_EXT_DEVICES) {
        extern_device const& d = dev.ext_devs()[c.devnum()];
        protocol_type = d.net_type() == extern_device::bus ? dev.master_type() : unsigned(d.type().value());
    }
    // The test of c.modbus() is what allows the dereference further down; a channel without Modbus
    // settings is reported as KORBUS even on a Modbus device.
    bool const modbus = c.is_enabled() && protocol_type == 2 && c.modbus();
    // A discrete output has no units in its caption unless it is a Modbus channel, whose own
    // settings decide whether it is discrete.
    bool const dsc_out = c.type().value() == extern_chan_type_definition::discrete && c.is_out();
    std::wstring const units = modbus || !dsc_out ? c.meas() : std::wstring();
    h3(out, exporter::channel_caption(c.name(), c.pos(), units, c.is_enabled()));
    if (!c.is_enabled())
        return;
    row(out, L"Отключен от архива: %s", exporter::boolstr(c.is_arch()));
    row(out, L"Отключен от сигнализации: %s", exporter::boolstr(c.is_alarm()));
    // Device numbers count from zero and are shown from one, so 0 prints as 1; 255 marks an
    // invalid device and gets the error text instead.
    row(out, L"Номер внешнего устройства: %s",
        c.devnum() == 255 ? std::wstring(L"ошибка, неверное IP-устройство") : std::to_wstring(c.devnum() + 1));
    // Each branch has to set this: Modbus takes it from the register settings, KORBUS from the
    // channel type.
    bool analog;
    if (modbus) {
        modbus_chan const& m = *c.modbus();
        std::vector<std::wstring> items{
            fmt(L"Тип канала: %s", std::wstring(m.is_dsc() ? L"Дискретный" : L"Аналоговый")),
            fmt(L"Функция: %1%", m.record_space().title()), fmt(L"Адрес регистра: %1%", unsigned(m.addr()))};
        // Data type, byte order and scale conversion are listed only for analog registers.
        if (!m.is_dsc()) {
            items.push_back(fmt(L"Тип данных: %s", m.data_type().title()));
            items.push_back(fmt(L"Порядок байт: %1%", m.byteorder().title()));
            items.push_back(fmt(L"Не пересчитывать шкалу: %s", exporter::boolstr(m.recalc_scale())));
        }
        items.push_back(fmt(L"Отключить групповой опрос: %s", exporter::boolstr(m.group_scan_disabled())));
        list(out, L"Параметры MODBUS", items);
        analog = !m.is_dsc();
    } else {
        // The KORBUS channel number also counts from zero, so channel 0 is listed as 1.
        list(out, L"Параметры KORBUS",
             {fmt(L"Канал внешнего устройства: %s", int(c.kor_chan_num()) + 1),
              fmt(L"Тип канала: %s", c.type().title())});
        analog = c.type().value() == extern_chan_type_definition::analog;
    }
    // The analog export finishes the channel; everything after this return describes discrete
    // channels only.
    if (analog) {
        export_extern_analog(out, dev, c, modbus);
        return;
    }
    row(out, L"Выход: %s", exporter::boolstr(c.is_out()));
    row(out, L"Инверсия: %s", exporter::boolstr(c.is_inv()));
    if (modbus)
        row(out, L"Вид сигнализации: %s", c.lim_type().title());
    row(out, L"Информационное значение уставки: %s", c.lim_str());
    row(out, L"Текст при включении: %s", c.on_text());
    row(out, L"Текст при выключении: %s", c.off_text());
}

void export_extern_chans(std::ostream& out, model_device const& dev)
{
    extern_chans const& cs = dev.exts();
    for (unsigned i = 0; i < cs.size(); ++i)
        export_extern_chan(out, dev, cs[i]);
}

} // namespace kit
