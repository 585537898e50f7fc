/*
 * Makes the family's editor for this device and has the device remember it before handing over
 * ownership.
 */
#include "korda_mt_t.hpp"
#include "korda_mt_t/kit_names.hpp"

#include "family46/pages/editor_pages.hpp"

namespace korda_mt_t {

std::unique_ptr<editor> korda_mt_t::make_editor(void* parent)
{
    auto e = family46::make_device_editor(*this, parent);
    remember_editor(e.get());
    return e;
}

} // namespace korda_mt_t
