#include "korda46vt.hpp"

#include "editors/pageless_editor.hpp"

namespace korda46vt {

std::unique_ptr<editor> korda46vt::make_editor(void*)
{
    auto e = std::make_unique<pageless_editor>();
    remember_editor(e.get());
    return e;
}

} // namespace korda46vt
