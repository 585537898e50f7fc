// The "Мнемосхемы" page of this module: its tooltips, kept whatever the element, and the scheme
// list that stops at 4 schemes, or 2 large ones.
#include "family46/pages/msch_editor.hpp"
#include "kit/pages46lt.hpp"
#include "kit/scheme46_canvas.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kmtlt_test {
namespace msch_page_test {

namespace {

using K = msch_element_definition;

korda_mt_lt configured()
{
    korda_mt_lt d = rich_config();
    d.mschs().resize(1);
    d.mschs()[0] = msch();
    d.mschs()[0].push_back(scheme46_canvas::scheme_element(K::value, 30, 20, 30, 60, 30));
    d.mschs()[0].push_back(scheme46_canvas::scheme_element(K::icon, 8, 20, 100, 17, 17));
    d.mschs()[0].push_back(scheme46_canvas::scheme_element(K::button, 0, 150, 20, 60, 30));
    return d;
}

// The channel row's tooltip is one line of the family's text, and no element's kind changes it.
TEST(msch_page, tooltips_of_the_scheme_and_its_channel_row)
{
    korda_mt_lt dev = configured();
    page_driver page(dev, "msch");
    page.select(msch_item_value(0, -1));
    EXPECT_EQ(page.find("[name='pos']").get_attribute("title"), L"Задает наименование мнемосхемы.\n\rДо 19 символов");
    EXPECT_EQ(page.find("button[name='clear']").get_attribute("title"), L"Позволяет очистить мнемосхему.");
    for (int e : {0, 1, 2}) {
        SCOPED_TRACE(e);
        page.select(msch_item_value(0, e));
        EXPECT_EQ(page.named("chans").get_attribute("title"),
                  L"Ставит в соответствие канал Контроллера элементу мнемосхемы");
    }
}

TEST(msch_page, schemes_stop_at_four_or_two_large)
{
    pages46lt::expect_schemes_stop_at_four_or_two_large<traits>(configured());
}

} // namespace

} // namespace msch_page_test
} // namespace kmtlt_test
