#pragma once
// The КОРДА-53.ТТ 1.00 editor window built in-process and the driver of its pages.

#include "editors/device_editor.hpp"
#include "editors/panel_fields.hpp"
#include "family53/pages/editor_pages.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"
#include "korda53tt/profile.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53tt_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda53tt;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return ::korda53tt::editor_tabs; }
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

// The first channel a list offers (a positive value), or -1.
inline int first_offered(const hl::element& list)
{
    for (const hl::element& o : list.find_all("option"))
        if (const int v = std::stoi(platform::sys::wide_to_utf8(o.get_attribute("value"))); v > 0)
            return v;
    return -1;
}

} // namespace k53tt_test
