/*
 * Binds the shared page fixture templates to korda77lm. Both aliases take the same traits, so a
 * window and a driver made from them agree on the device, the frame and the page type.
 */
#pragma once
// The КОРДА-77.ЛМ editor window built in-process and the driver of its pages.

#include "editors/device_editor.hpp"
#include "editors/panel_fields.hpp"
#include "korda77lm/pages.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda77lm;
    using frame = ::kit::device_editor;
    using page = editor;
    // The program's own page table by reference, not a list kept here.
    static auto const& tabs() { return ::korda77lm::pages.tabs; }
    static hl::value value(hl::element const& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;
using page_driver = page_fixture::page_driver<traits>;

using page_checks::answer_boxes;
using page_checks::message_of;
using page_checks::options_of;

} // namespace k77lm_test
