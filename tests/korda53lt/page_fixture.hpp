#pragma once
// The КОРДА-53.ЛТ 1.00 editor window built in-process and the driver of its pages.

#include "editors/device_editor.hpp"
#include "editors/panel_fields.hpp"
#include "family53/pages/editor_pages.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"
#include "korda53lt/profile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53lt_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda53lt;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return ::korda53lt::editor_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;
using page_driver = page_fixture::page_driver<traits>;

using page_checks::values;

// The option texts of a list, in order.
inline std::vector<std::wstring> texts_of(const hl::element& list)
{
    std::vector<std::wstring> v;
    for (const hl::element& o : list.find_all("option"))
        v.push_back(o.text());
    return v;
}

} // namespace k53lt_test
