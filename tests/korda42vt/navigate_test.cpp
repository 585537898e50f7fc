// The records the КОРДА-42.ВТМ and КОРДА-42.ВТ validation gives so far lead to the fields they
// name: the general settings' ranges on the general page, the outputs' display board and
// conditions on the outputs page. The family's other rows join as their
// units land; the loops' trend row has no place here, as these controllers have no loops.
#include "helpers.hpp"
#include "page_traits.hpp"

#include "kit/navigate_family42.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace k42vt_test {

namespace {

// The general rows of the family without the loops' trend, and the outputs' rows keyed by the
// type's own channel of W01.
template <class Device>
std::vector<navigate_walk::step<Device>> navigate_rows()
{
    auto rows = navigate_family42::general_steps<Device>(0);
    std::erase_if(rows, [](auto const& s) { return std::string_view(s.tab) != "general"; });
    for (auto& s : navigate_family42::output_steps<Device>(42))
        rows.push_back(std::move(s));
    return rows;
}

} // namespace

TEST(korda42vt_navigate, every_record_leads_to_its_field)
{
    auto const vtm = navigate_rows<korda42vtm>();
    ASSERT_EQ(vtm.size(), 10u);
    navigate_walk::walk<page_traits<korda42vtm>>(vtm, [] { return korda42vtm(); });
    navigate_walk::walk<page_traits<korda42vt>>(navigate_rows<korda42vt>(), [] { return korda42vt(); });
}

} // namespace k42vt_test
