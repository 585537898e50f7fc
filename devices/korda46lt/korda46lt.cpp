#include "korda46lt.hpp"

#include "family46/pages/editor_pages.hpp"

namespace korda46lt {

std::unique_ptr<editor> korda46lt::make_editor(void* parent)
{
    auto e = family46::make_device_editor(*this, parent);
    remember_editor(e.get());
    return e;
}

} // namespace korda46lt
