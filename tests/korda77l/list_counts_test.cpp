// A document with an input taken out or written twice, as a text editor leaves it: the load names
// the list and both counts, so that no input takes another's place unnoticed.
#include "helpers.hpp"

#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace list_counts_test {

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
    list_counts::expect_an_input_taken_out_or_written_twice(
        start, 1, "Входы: в файле 23 элемента, в контроллере 24; недостающие взяты по умолчанию\n",
        "Входы: в файле 25 элементов, в контроллере 24; лишние пропущены\n");
}

} // namespace list_counts_test
} // namespace k77l_test
