#pragma once
// The КОРДА-53.Л editor window built in-process.

#include "editors/device_editor.hpp"
#include "family53/pages/editor_pages.hpp"
#include "helpers.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"
#include "korda53l/profile.hpp"

namespace k53old_test {

namespace hl = ::htmlayout;

struct traits {
    using device = korda53l;
    using frame = ::kit::device_editor;
    using page = editor;
    static const auto& tabs() { return ::korda53l::editor_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};
using editor_window = page_fixture::editor_window<traits>;

} // namespace k53old_test

namespace k53old_test {

using page_driver = page_fixture::page_driver<traits>;

// The texts of a list's options (or of other children the selector names), in order.
inline std::vector<std::wstring> texts_of(const hl::element& list, const std::string& selector = "option")
{
    std::vector<std::wstring> out;
    for (const hl::element& o : list.find_all(selector))
        out.push_back(o.text());
    return out;
}

} // namespace k53old_test
