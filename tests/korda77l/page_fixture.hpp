/*
 * Binds the shared page fixture to this module: the traits give it the device, frame and page
 * types, the tab list and the way to read a control, and the two aliases are what the tests use.
 * The free functions turn controls into plain numbers and texts to compare.
 */
#pragma once
// The КОРДА-77.М editor window built in-process and the driver of its pages.

#include "editors/device_editor.hpp"
#include "korda77l/pages.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77l_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda77l;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return ::korda77l::page_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;
using page_driver = page_fixture::page_driver<traits>;

using page_checks::message_of;

inline int int_of(const hl::element& e)
{
    // A control without an integer value gives -1, which no board count equals.
    return ::kit::control_value(e).get(-1);
}

// The values of a list's options a user can choose.
inline std::vector<int> offered(const hl::element& select)
{
    std::vector<int> values;
    // Disabled options are skipped whether marked by attribute or by state; each remaining one
    // needs a numeric value, or std::stoi throws.
    for (const hl::element& o : select.find_all("option"))
        if (!o.has_attribute("disabled") && !o.get_state(hl::STATE_DISABLED))
            values.push_back(std::stoi(o.get_attribute("value")));
    return values;
}

inline std::vector<std::wstring> option_texts(const hl::element& select)
{
    std::vector<std::wstring> out;
    for (const hl::element& o : select.find_all("option"))
        out.push_back(o.text());
    return out;
}

} // namespace k77l_test
