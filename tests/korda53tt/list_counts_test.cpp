// A document with an interface group taken out or written twice, as a text editor
// leaves it: the load names the list and both counts, so that no element takes another's place
// unnoticed.
#include "helpers.hpp"

#include "family53/iface_groups.hpp"
#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k53tt_test {
namespace list_counts_test {

namespace {

using list_counts::edited;
using list_counts::elements_before;
using list_counts::joined;
using list_counts::open;

} // namespace

TEST(k53tt_list_counts, a_document_the_program_saves_opens_without_a_note)
{
    list_counts::expect_no_note(korda53tt());
    list_counts::expect_no_note(rich_config());
}

TEST(k53tt_list_counts, interface_groups_past_the_most_the_controller_holds_are_told)
{
    korda53tt start = rich_config();
    bar_ifaces& bars = start.ifaces().bar_screens;
    bars.resize(bar_ifaces::MAX_GROUPS);
    for (unsigned i = 2; i < bar_ifaces::MAX_GROUPS; ++i)
        bars[i][0] = 100 + i;
    list_counts::expect_no_note(start);
    std::string const text = list_counts::text_of(start);
    std::size_t const at = text.find("<bars>");
    ASSERT_NE(at, std::string::npos);
    unsigned const first = elements_before(text, "group", at);

    // The list is as long as its file: a group taken out leaves one group fewer, and no note.
    auto const gap = open<korda53tt>(edited(text, "group", first + 1, false));
    EXPECT_EQ(joined(gap.notes), "");
    ASSERT_EQ(gap.dev->ifaces().bar_screens.size(), bar_ifaces::MAX_GROUPS - 1);
    EXPECT_TRUE(gap.dev->ifaces().bar_screens[1] == bars[2]);
    EXPECT_TRUE(gap.dev->ifaces().trend_screens == start.ifaces().trend_screens);

    auto const twice = open<korda53tt>(edited(text, "group", first + bar_ifaces::MAX_GROUPS - 1, true));
    EXPECT_EQ(joined(twice.notes),
              "Группы барграфов: в файле 17 элементов, в контроллере не более 16; лишние пропущены\n");
    EXPECT_TRUE(twice.dev->ifaces().bar_screens == bars);
    EXPECT_TRUE(twice.dev->ifaces().analog_screens == start.ifaces().analog_screens);
}

} // namespace list_counts_test
} // namespace k53tt_test
