#include "family42/report_sections.hpp"
#include "family42/channel.hpp"
#include "family42/general.hpp"
#include "family42/trends.hpp"
#include "report/report.hpp"

namespace ORDIK_MODULE_NS::family42 {

void export_trend(std::ostream& out, device_model const& dev, trend const& t)
{
    channel const c(int(t.chan()));
    std::wstring const eu = c.out(dev) ? std::wstring() : eu_str(dev.gen(), t.eu());
    h3(out, exporter::channel_caption(t.name(), t.pos(), eu, t.is_enabled()));
    if (!t.is_enabled())
        return;
    row(out, L"Канал: %1%", c.global_name());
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

} // namespace ORDIK_MODULE_NS::family42
