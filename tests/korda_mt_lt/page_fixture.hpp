/*
 * Binds the shared window and page fixtures to this module through one traits struct, so a test
 * can open the whole window with editor_window or a single tab by its name with page_driver.
 */
#pragma once
// The КОРДА-МТ.ЛТ editor window built in-process.

#include "editors/device_editor.hpp"
#include "family46/pages/editor_pages.hpp"
#include "family46/pages/page_profile.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace kmtlt_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda_mt_lt;
    using frame = ::kit::device_editor;
    using page = editor;
    // Returns a reference to the family's tab list, so no copy is made.
    static const auto& tabs() { return ::kit::family46::small_editor_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;
using page_driver = page_fixture::page_driver<traits>;

} // namespace kmtlt_test
