// The records the КОРДА-42.ВТМ and КОРДА-42.ВТ validation gives so far lead to the fields they
// name: the general settings' ranges on the general page. The family's other rows join as their
// units land; the loops' trend row has no place here, as these controllers have no loops.
#include "helpers.hpp"

#include "editors/device_editor.hpp"
#include "kit/navigate_family42.hpp"
#include "kit/page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace k42vt_test {

namespace {

namespace hl = ::htmlayout;

template <class Device>
struct page_traits {
    using device = Device;
    using frame = ::kit::device_editor;
    using page = ::editor;
    static const auto& tabs() { return korda42vt_tabs; }
    static hl::value value(const hl::element& e) { return ::kit::control_value(e); }
};

// The general rows of the family without the loops' trend.
template <class Device>
std::vector<navigate_walk::step<Device>> general_rows()
{
    auto rows = navigate_family42::general_steps<Device>(0);
    std::erase_if(rows, [](auto const& s) { return std::string_view(s.tab) != "general"; });
    return rows;
}

} // namespace

TEST(korda42vt_navigate, every_record_leads_to_its_field)
{
    auto const vtm = general_rows<korda42vtm>();
    ASSERT_EQ(vtm.size(), 3u);
    navigate_walk::walk<page_traits<korda42vtm>>(vtm, [] { return korda42vtm(); });
    navigate_walk::walk<page_traits<korda42vt>>(general_rows<korda42vt>(), [] { return korda42vt(); });
}

} // namespace k42vt_test
