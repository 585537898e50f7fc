#include "kit/navigate_compact53.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda53_2tt>;

std::vector<step> steps()
{
    std::vector<step> rows =
        navigate_compact53::family_steps<korda53_2tt>(navigate_compact53::output_steps<korda53_2tt>());
    for (auto part :
         {navigate_compact53::general_steps<korda53_2tt>(), navigate_compact53::trend_steps<korda53_2tt>(),
          navigate_compact53::iface_steps<korda53_2tt>(L"Позиция 2: канал"),
          navigate_compact53::network_steps<korda53_2tt>(false), navigate_compact53::scheme_steps<korda53_2tt>()})
        navigate_walk::append(rows, part);
    rows.push_back(navigate_compact53::msch_display_step<korda53_2tt>(::korda53_2tt::firmware::v1_02));
    return rows;
}

// The walk runs in parts of a few steps each.
class korda53_2tt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda53_2tt_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda53_2tt(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda53_2tt_navigate, ::testing::ValuesIn(navigate_walk::parts<korda53_2tt>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k53tt_test
