#pragma once
// The report rows of an output of the КОРДА-42 and КОРДА-77 families, whose outputs share their
// settings; `Types` is the family's table of output types.

#include "common/exporter.hpp"
#include "report/report.hpp"

#include <ostream>
#include <string>

namespace kit::family42 {

// The heading and, for an enabled output, its kind, flags, signal, delays and triggers; a PWM
// output, where the table has one, shows only its kind.
template <class Types, class Output>
void export_output_rows(std::ostream& out, Output const& o)
{
    h3(out, exporter::channel_caption(o.name(), o.posit(), L"", o.is_enabled()));
    if (!o.is_enabled())
        return;
    auto const type = o.type().value();
    row(out, L"Вид канала: %1%", o.type().title());
    if constexpr (requires { Types::pwm; })
        if (type == Types::pwm)
            return;
    row(out, L"Инверсия: %1%", exporter::boolstr(o.is_invers()));
    row(out, L"Отключен от архива: %1%", exporter::boolstr(o.is_arch()));
    if (type == Types::signal) {
        text_tag(out, "p", L"Параметры сигнала");
        exporter::open_tag(out, "ul");
        item(out, fmt(L"Тип: %1%", o.signal().title()));
        item(out, fmt(L"Вид прерывания: %1%", o.stop().title()));
        item(out, fmt(L"номер внешнего табло: %1%", o.butt()));
        exporter::close_tag(out, "ul");
    }
    if (type == Types::block)
        item(out, fmt(L"Блокировка с памятью: %1%", exporter::boolstr(o.is_memblock())));
    row(out, L"Задержка срабатывания: %1% с", delay_str(o.del_on()));
    if (type != Types::block)
        row(out, L"Время принудительного отключения: %1% с", delay_str(o.del_off()));
    // Trigger k as the output keeps it: its algorithm or its formula.
    auto logic = [&o](unsigned k) { return o.is_algo(k) ? o.alg(k).str() : o.fml(k).str(); };
    row(out, L"Формула срабатывания: %1%", logic(0));
    if (type == Types::discrete)
        row(out, L"Формула отключения: %1%", logic(1));
}

} // namespace kit::family42
