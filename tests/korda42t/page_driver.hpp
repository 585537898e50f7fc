#pragma once
// One page of the КОРДА-42.Т editor window built in-process, driven as a user.

#include "helpers.hpp"

#include "editors/device_editor.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"

namespace k42t_test {

namespace hl = ::htmlayout;

struct page_traits {
    using device = korda42t;
    using frame = ::kit::device_editor;
    using page = ::editor;
    static const auto& tabs() { return ::korda42t::tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};

using page_driver = page_fixture::page_driver<page_traits>;

} // namespace k42t_test
