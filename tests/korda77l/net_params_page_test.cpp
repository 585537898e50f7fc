// The page "Сетевые параметры" of a КОРДА-77.М document.
#include "korda77l/net_params_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace net_params_page_test {

namespace {

using ::korda77l::net_params_editor;
using T = family77::extern_chan_type_definition;

struct net_page : page_driver {
    explicit net_page(korda77l& d) : page_driver(d, "net_params") {}

    // Gives the editor object itself, for what the page's elements do not tell: whether it is
    // modified and what it can paste.
    net_params_editor& page() const { return w.page<net_params_editor>("net_params"); }
};

TEST(korda77l_net_params_page, lists_the_128_network_inputs_with_their_types)
{
    korda77l dev;
    // The input is set up before the page is built, so the list is expected to show it at once.
    // Index 9 is the tenth input.
    dev.net_inps()[9].set_enabled(true);
    dev.net_inps()[9].set_type(T::output);
    net_page p(dev);
    EXPECT_EQ(p.find(".nav").find_all("option").size(), 128u);
    EXPECT_EQ(p.option(127).text(), L"Сетевой 128");
    EXPECT_TRUE(p.option(9).has_attribute("active"));
    EXPECT_FALSE(p.option(8).has_attribute("active"));
    EXPECT_EQ(option_texts(p.named("type")), (std::vector<std::wstring>{L"Аналоговый", L"Дискретный", L"Выход"}));
    // The page opens on the first network input.
    EXPECT_TRUE(p.shown(p.find(".editor")));
    EXPECT_EQ(p.find("h1.caption").text(), L"Сетевой 1");
    p.select(9);
    // The value is the position in the list of types: 2 is "Выход", as stored by set_type above.
    EXPECT_EQ(int_of(p.named("type")), 2);
    EXPECT_TRUE(p.named("type").enabled());
}

TEST(korda77l_net_params_page, a_chosen_type_is_stored_on_leaving_and_clearing_active_disables_it)
{
    korda77l dev;
    dev.net_inps()[3].set_enabled(true);
    net_page p(dev);
    p.select(3);
    p.choose("type", 1);
    EXPECT_TRUE(p.page().is_modified());
    // The choice lives on the page until another input is selected, so the model still has the
    // initial analog type here and turns discrete after select(4).
    EXPECT_EQ(dev.net_inps()[3].type().value(), T::analog);
    p.select(4);
    EXPECT_EQ(dev.net_inps()[3].type().value(), T::discrete);
    p.select(3);
    p.click("enabled");
    EXPECT_FALSE(p.named("type").enabled());
    EXPECT_FALSE(p.option(3).has_attribute("active"));
    // commit stores the shown input without selecting another one. The cleared box disables the
    // type field but does not reset it, so the type stays discrete.
    p.w.ed->commit();
    EXPECT_FALSE(dev.net_inps()[3].is_enabled());
    EXPECT_EQ(dev.net_inps()[3].type().value(), T::discrete);
}

TEST(korda77l_net_params_page, a_pasted_input_goes_in_on_leaving_and_read_only_shows_the_report)
{
    korda77l dev;
    ::korda77l::net_input copied;
    copied.set_enabled(true);
    copied.set_type(T::output);
    net_page p(dev);
    p.select(0);
    ASSERT_TRUE(p.page().can_paste(copied));
    // Pasting goes by the kind of the unit: an ordinary input is refused where a network input is
    // accepted.
    EXPECT_FALSE(p.page().can_paste(dev.inps()[0]));
    p.page().paste(copied);
    EXPECT_EQ(p.find("h1.caption").text(), L"Сетевой 1");
    EXPECT_FALSE(dev.net_inps()[0] == copied) << "the input changes when the page is applied";
    p.select(1);
    EXPECT_TRUE(dev.net_inps()[0] == copied);

    p.w.ed->set_readonly(true);
    // The checks for the report follow a refresh, after which the editing part is hidden and the
    // view takes its place.
    p.w.ed->refresh();
    EXPECT_FALSE(p.shown(p.find(".expl")));
    EXPECT_TRUE(p.shown(p.find(".view")));
}

} // namespace

} // namespace net_params_page_test
} // namespace k77l_test
