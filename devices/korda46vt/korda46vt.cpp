#include "korda46vt.hpp"

#include "family46/pages/editor_pages.hpp"

namespace korda46vt {

std::unique_ptr<editor> korda46vt::make_editor(void* parent)
{
    auto e = family46::make_device_editor(*this, parent);
    remember_editor(e.get());
    return e;
}

} // namespace korda46vt
