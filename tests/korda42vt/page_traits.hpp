#pragma once
// The editor window of either type built in-process, and the driver of its pages.

#include "helpers.hpp"

#include "editors/device_editor.hpp"
#include "editors/page_fields.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <string>
#include <vector>

namespace k42vt_test {

namespace hl = ::htmlayout;

template <class Device>
struct page_traits {
    using device = Device;
    using frame = ::kit::device_editor;
    using page = ::editor;
    static const auto& tabs() { return vt_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};

// The list as "value=text" for options (with " a" for active and " d" for discrete) and
// "[caption]" for group captions.
inline std::vector<std::wstring> entries(const hl::element& list)
{
    std::vector<std::wstring> out;
    for (unsigned i = 0; i < list.children_count(); ++i) {
        const hl::element e = list.child(i);
        if (e.test("caption"))
            out.push_back(L"[" + e.text() + L"]");
        else
            out.push_back(e.get_attribute("value") + L"=" + e.text() + (e.has_attribute("active") ? L" a" : L"")
                          + (e.has_attribute("dsc") ? L" d" : L""));
    }
    return out;
}

template <class Device>
using page_driver = page_fixture::page_driver<page_traits<Device>>;

} // namespace k42vt_test
