#include "korda46t.hpp"

#include "family46/pages/editor_pages.hpp"

namespace korda46t {

std::unique_ptr<editor> korda46t::make_editor(void* parent)
{
    auto e = family46::make_device_editor(*this, parent);
    remember_editor(e.get());
    return e;
}

} // namespace korda46t
