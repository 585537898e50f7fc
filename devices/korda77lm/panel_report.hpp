#pragma once
// The configuration report of the КОРДА-77.ЛМ on the КОРДА-46 units: their sections, with the
// panel's own general settings.

#include "common/exporter.hpp"
#include "family46/device_exporter.hpp"
#include "report/general_sections.hpp"
#include "report/report.hpp"

#include <ostream>
#include <span>
#include <string_view>

namespace korda77lm {

using namespace ::kit;

// "Индикатор" and "Прочие настройки" of the panel's general settings.
template <class General>
void export_panel_general(std::ostream& out, General const& g)
{
    export_light(out, g, L"Время отключения подсветки: %d мин");
    h2(out, L"Прочие настройки");
    row(out, L"Автоматический переход на зимнее/летнее время: %s", exporter::boolstr(g.is_time_wrap()));
    row(out, L"Отключение звука клавиатуры: %s", exporter::boolstr(g.key_sound_off()));
}

template <class Device>
class panel_exporter : public exporter {
public:
    // The sections by their units' keys, in order.
    explicit panel_exporter(std::span<std::wstring_view const> keys) : keys_(keys) {}

    void write_report(std::ostream& out, device const& dev, unit const* which) const override
    {
        auto const& d = dynamic_cast<Device const&>(dev);
        family46::write_family_report(out, d, which, {.keys = keys_},
                                      [&](std::ostream& o) { export_panel_general(o, d.gen()); });
    }

private:
    std::span<std::wstring_view const> keys_;
};

} // namespace korda77lm
