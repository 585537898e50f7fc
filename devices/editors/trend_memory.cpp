/*
 * Writes the trend memory total with one decimal and flags its label above 100; exactly 100
 * passes.
 */
#include "editors/trend_memory.hpp"

#include <boost/format.hpp>

namespace ORDIK_MODULE_NS {

void show_mem_usage(const hl::element& label, const hl::element& value, double total)
{
    hl::element(label).set_attribute("invalid", total > 100 ? L"true" : nullptr);
    hl::element(value).set_text((boost::wformat(L"%0.1f") % total).str());
}

} // namespace ORDIK_MODULE_NS
