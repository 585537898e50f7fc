/*
 * Binds the shared page fixture to this device: the traits struct names the device, frame and page
 * types, and the window and driver aliases built from it serve the page tests, together with the
 * message-box and option helpers imported beside them.
 */
#pragma once
// The КОРДА-77 editor window built in-process and the driver of its pages.

#include "editors/device_editor.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "pages.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k77_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda77;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return ::korda77::tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;
using page_driver = page_fixture::page_driver<traits>;

using page_checks::answer_boxes;
using page_checks::message_of;
using page_checks::options_of;

inline int int_of(const hl::element& e)
{
    // The fallback of -1 keeps a control without an integer value apart from a real choice of 0.
    return ::kit::control_value(e).get(-1);
}

} // namespace k77_test
