#include "korda46t.hpp"

#include "editors/device_editor.hpp"
#include "family46/pages/editor_pages.hpp"

namespace korda46t {

std::unique_ptr<editor> korda46t::make_editor(void* parent)
{
    auto e = std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [this](const htmlayout::element& root) { return family46::make_editor_pages(*this, root); });
    remember_editor(e.get());
    return e;
}

} // namespace korda46t
