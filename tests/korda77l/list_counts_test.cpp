// A document with an input taken out or written twice, as a text editor leaves it: the load names
// the list and both counts, so that no input takes another's place unnoticed.
#include "helpers.hpp"

#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace list_counts_test {

namespace {

using list_counts::edited;
using list_counts::joined;
using list_counts::open;

} // namespace

TEST(k77l_list_counts, a_document_the_program_saves_opens_without_a_note)
{
    for (korda77l const& d : {korda77l(), rich_config(), rich_config(modif_of(0, 0, 2), true)})
        list_counts::expect_no_note(d);
}

TEST(k77l_list_counts, an_input_taken_out_or_written_twice_is_told_with_the_counts)
{
    korda77l const start = rich_config();
    unsigned const n = start.inps().size();
    ASSERT_EQ(n, 24u);
    std::string const text = list_counts::text_of(start);

    auto const gap = open<korda77l>(edited(text, "input", 1, false));
    EXPECT_EQ(joined(gap.notes), "Входы: в файле 23 элемента, в контроллере 24; недостающие взяты по умолчанию\n");
    // The inputs past the gap stand one place earlier, the last as a new document's.
    ASSERT_FALSE(start.inps()[1] == start.inps()[2]);
    for (unsigned i = 1; i + 1 < n; ++i)
        EXPECT_TRUE(gap.dev->inps()[i] == start.inps()[i + 1]) << i;
    EXPECT_TRUE(gap.dev->inps()[n - 1] == korda77l().inps()[n - 1]);

    auto const twice = open<korda77l>(edited(text, "input", 1, true));
    EXPECT_EQ(joined(twice.notes), "Входы: в файле 25 элементов, в контроллере 24; лишние пропущены\n");
    EXPECT_TRUE(twice.dev->inps()[2] == start.inps()[1]);
}

} // namespace list_counts_test
} // namespace k77l_test
