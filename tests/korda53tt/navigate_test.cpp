// Every record of a КОРДА-53.ТТ 1.00 configuration's own validation leads to the field it names.
#include "kit/navigate_compact53.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace k53tt_test {
namespace {

using step = navigate_walk::step<korda53tt>;

// The family's rows that name what this layout has.
std::vector<step> kept(std::vector<step> rows, std::initializer_list<const char*> names)
{
    std::vector<step> out;
    for (step& s : rows)
        for (const char* name : names)
            if (std::string_view(s.what) == name)
                out.push_back(std::move(s));
    return out;
}

// The rows of the general block with its own port.
std::vector<step> own_steps()
{
    return {
        {"network number of the port", navigate_walk::with_general<korda53tt>([](general& g) {
             protocol::params port = g.net_params();
             port.set_addr(40);
             g.set_net_params(port);
         }),
         L"Значение сетевого номера", "general", navigate_walk::any_item, L"net_number"},
        {"display brightness", navigate_walk::with_general<korda53tt>([](general& g) { g.set_light_level(20); }),
         L"Значение яркости индикатора", "general", navigate_walk::any_item, L"light_level"},
        {"backlight delay", navigate_walk::with_general<korda53tt>([](general& g) { g.set_light_delay(2000); }),
         L"Время отключения подсветки индикатора", "general", navigate_walk::any_item, L"light_delay"},
    };
}

std::vector<step> steps()
{
    std::vector<step> rows = navigate_compact53::output_steps<korda53tt>();
    for (auto part :
         {kept(navigate_compact53::input_steps<korda53tt>(),
               {"scale of an analog input", "set point outside the scale", "coefficient m", "coefficient n",
                "filter time of an analog input", "hysteresis", "group number of an input's forced indication"}),
          navigate_compact53::calc_steps<korda53tt>(),
          // No FRQ in this language.
          kept(navigate_compact53::formula_steps<korda53tt>(),
               {"table function on a channel of another kind", "channel of a formula"}),
          navigate_compact53::regulator_steps<korda53tt>(), navigate_compact53::stage_steps<korda53tt>(), own_steps(),
          navigate_compact53::trend_steps<korda53tt>(),
          kept(navigate_compact53::iface_steps<korda53tt>(L"Позиция 2: канал"),
               {"title of a trend group", "trend of a trend group", "empty group of trends", "empty group of bars"})})
        navigate_walk::append(rows, part);
    rows.push_back(navigate_compact53::moto_step<korda53tt>());
    rows.push_back(navigate_compact53::modif_step<korda53tt>());
    return rows;
}

// The walk runs in parts of a few steps each.
class korda53tt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

TEST_P(korda53tt_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda53tt(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda53tt_navigate, ::testing::ValuesIn(navigate_walk::parts<korda53tt>(steps())),
                         navigate_walk::part_name);

} // namespace
} // namespace k53tt_test
