#pragma once
// The КОРДА-МТ.Т editor window built in-process and the driver of its pages.

#include "editors/device_editor.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/pages/editor_pages.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda_mt_t;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return ::kit::family46::editor_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;
using page_driver = page_fixture::page_driver<traits>;

} // namespace kmtt_test
