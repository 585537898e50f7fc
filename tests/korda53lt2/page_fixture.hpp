#pragma once
// The editor window of the module under test built in-process, for the walk of its records.

#include "editors/device_editor.hpp"
#include "family53/pages/editor_pages.hpp"
#include "helpers.hpp"
#include "kit/page_fixture.hpp"
#include "win_fixture.hpp"

namespace lt_test {

namespace hl = ::htmlayout;

struct traits {
    using device = device_t;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return lt_editor_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};

} // namespace lt_test
