#pragma once
// The editor window of either type built in-process, and the driver of its pages.

#include "helpers.hpp"

#include "editors/device_editor.hpp"
#include "editors/page_fields.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"

namespace k42vt_test {

namespace hl = ::htmlayout;

template <class Device>
struct page_traits {
    using device = Device;
    using frame = ::kit::device_editor;
    using page = ::editor;
    static const auto& tabs() { return korda42vt_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};

template <class Device>
using page_driver = page_fixture::page_driver<page_traits<Device>>;

} // namespace k42vt_test
