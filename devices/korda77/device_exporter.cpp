#include "device_exporter.hpp"

#include "channel.hpp"
#include "family42/analog_input.hpp"
#include "family42/report_output.hpp"
#include "family42/report_sections.hpp"
#include "korda77.hpp"
#include "family77/timer_report.hpp"
#include "report/report.hpp"

namespace korda77 {

using ::kit::family42::analog_input;
using ::kit::family42::analog_input_definition;
using ::kit::family42::discrete_input;
using ::kit::family42::export_analog_details;
using ::kit::family42::export_discrete_details;
using ::kit::family42::export_output_rows;
using ::kit::family42::input;

namespace {

void export_modif(std::ostream& out, korda77 const& dev)
{
    modif const& m = dev.mod();
    h2(out, fmt(L"%1% Версия ПО %2%", m.str(), m.ver().str()));
    h2(out, L"Модули");
    exporter::open_tag(out, "ul");
    item(out, fmt(L"Число собственных модулей с искробезопасными  входами: %d", m.ex_boards()));
    item(out, fmt(L"Число собственных модулей с искроопасными  входами: %d", m.us_boards()));
    item(out, fmt(L"Число модулей КОРДА-83, установленных вместо собственных: %d", m.int_dsc()));
    for (unsigned k = 0; k < modif::EXT_INP_MODULE_CNT; ++k)
        item(out, fmt(L"Внешний входной модуль КОРДА-83 №%1%: %2%", k, ext_inp_module(m.ext_inp(k)).title()));
    for (unsigned k = 0; k < modif::INT_OUT_MODULE_CNT; ++k)
        item(out, fmt(L"Собственный выходной модуль №%1%: %2%", k, out_module(m.int_out(k)).title()));
    for (unsigned k = 0; k < modif::EXT_OUT_MODULE_CNT; ++k)
        item(out, fmt(L"Внешний выходной модуль КОРДА-84/77.НФ N%1%: %2%", k, ext_out_module(m.ext_out(k)).title()));
    exporter::close_tag(out, "ul");
}

void export_general(std::ostream& out, korda77 const& dev)
{
    general const& g = dev.gen();
    export_units_and_delays(out, g);
    h2(out, L"Сеть");
    row(out, L"Адрес устройства: %1%", unsigned(g.net_params().addr()));
    row(out, L"Протокол: %1%", protocol_text(g.net_params()));
    h2(out, L"Индикатор");
    row(out, L"Контрастность: %1%", g.light_level());
    row(out, L"Яркость: %1%", g.light_value());
    row(out, L"Время отключения подсветки: %1% c", g.light_delay());
    h2(out, L"Прочие настройки");
    row(out, L"Разрешить блокировки: %1%", exporter::boolstr(g.is_blocks_enabled()));
}

void export_input(std::ostream& out, general const& g, input const& in)
{
    h3(out, exporter::channel_caption(in.descr(), in.posit(), g.eu(in.eu()), in.is_enabled()));
    auto const* a = dynamic_cast<analog_input const*>(&in);
    if (!in.is_enabled() || in.is_aout(true, false))
        return;
    row(out, L"Вид канала: %1%", a ? a->type().title() : std::wstring(L"Дискретный"));
    if (a && a->type().value() == analog_input_definition::cur)
        row(out, L"Эмуляция дискретного: %1%", exporter::boolstr(a->dsc() != nullptr));
    row(out, L"Отключен от архива: %1%", exporter::boolstr(in.is_arch()));
    row(out, L"Отключен от сигнализации: %1%", exporter::boolstr(in.is_alarm()));
    if (!in.is_alarm())
        row(out, L"Самоотключение от опроса: %1%", exporter::boolstr(in.is_self()));
    row(out, L"Задержка включения: %1% с", delay_str(g.delays_on()[in.del_on()]));
    row(out, L"Задержка отключения: %1% с", delay_str(g.delays_off()[in.del_off()]));
    if (a && in.is_dsc(false) && a->dsc())
        export_discrete_details(out, *a->dsc());
    else if (a)
        export_analog_details(out, *a, a->adc() * 60 + 60);
    else if (auto const* d = dynamic_cast<discrete_input const*>(&in))
        export_discrete_details(out, *d);
}

void export_inputs(std::ostream& out, korda77 const& dev)
{
    input_modules const& mods = dev.inps();
    for (unsigned m = 0; m < mods.size(); ++m)
        for (unsigned i = 0; i < mods[m].size(); ++i)
            if (input const* in = mods[m].at(i))
                export_input(out, dev.gen(), *in);
}

void export_outputs(std::ostream& out, korda77 const& dev)
{
    outputs const& list = dev.outs();
    for (unsigned i = 0; i < list.size(); ++i)
        export_output_rows<out_type_definition>(out, list[i]);
}

void export_timers(std::ostream& out, korda77 const& dev)
{
    timer_list const& list = dev.timers();
    for (unsigned i = 0; i < list.size(); ++i) {
        family77::timer const& t = list[i];
        channel const start(int(t.chnum()));
        family77::export_timer(out, t, start.global_name(), start.is_dsc(dev));
    }
}

} // namespace

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    auto const& d = dynamic_cast<korda77 const&>(dev);
    using writer = void (*)(std::ostream&, korda77 const&);
    std::pair<unit const*, writer> const parts[] = {
        {&d.mod(), export_modif},    {&d.gen(), export_general},   {&d.inps(), export_inputs},
        {&d.outs(), export_outputs}, {&d.timers(), export_timers},
    };
    std::vector<report_section> sections;
    for (auto const& [part, write] : parts)
        sections.push_back({part, [&d, w = write](std::ostream& o) { w(o, d); }});
    write_frame(out, dev, which, sections, natural_tables);
}

} // namespace korda77
