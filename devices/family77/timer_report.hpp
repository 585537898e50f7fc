#pragma once
// The report rows of a КОРДА-77 family timer: its caption and, when it is enabled, its kind, its
// start and its time. The device names the start channel.

#include "common/exporter.hpp"
#include "family77/timers.hpp"
#include "report/report.hpp"

#include <ostream>
#include <string>

namespace kit::family77 {

// `start` the start channel's name; `start_dsc` whether it is discrete, which has no set point.
inline void export_timer(std::ostream& out, timer const& t, std::wstring const& start, bool start_dsc)
{
    h3(out, exporter::channel_caption(t.name(), L"", L"", t.is_enabled()));
    if (!t.is_enabled())
        return;
    row(out, L"Тип таймера: %s", t.type().title());
    row(out, L"Причина %s: %s%s", std::wstring(t.front() ? L"включения" : L"отключения"), start,
        start_dsc ? std::wstring() : t.chlim().tag());
    row(out, L"Длительность: %s с", delay_str(t.len()));
}

} // namespace kit::family77
