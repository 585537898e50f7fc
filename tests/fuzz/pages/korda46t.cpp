// The КОРДА-46.Т editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

namespace k46_test {

struct traits {
    using device = korda46t;
    using frame = ::korda46t::device_editor;
    using page = editor;
    static const auto& tabs() { return ::kit::family46::editor_tabs; }
    static hl::value value(const hl::element& e) { return ::korda46t::control_value(e); }
};

} // namespace k46_test

PAGE_FUZZ(k46_test::traits, k46_test::rich_config())
