#include "device_exporter.hpp"
#include "korda53_2ln.hpp"
#include "report/report.hpp"

namespace ORDIK_MODULE_NS {

void device_exporter::write_report(std::ostream& out, device const& dev, unit const* which) const
{
    write_frame(out, dev, which, {});
}

} // namespace ORDIK_MODULE_NS
