// A document with an input taken out or written twice, as a text editor leaves it: the load names
// the list and both counts, so that no input takes another's place unnoticed.
#include "helpers.hpp"

#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace list_counts_test {

TEST(nf_list_counts, a_document_the_program_saves_opens_without_a_note)
{
    for (korda77nf const& d : {korda77nf(), rich_config(), rich_config(modif_of(version::v1_6, 2, 1, true))})
        list_counts::expect_no_note(d);
}

TEST(nf_list_counts, an_input_taken_out_or_written_twice_is_told_with_the_counts)
{
    korda77nf const start = rich_config();
    unsigned const n = start.inps().size();
    ASSERT_EQ(n, 36u);
    list_counts::expect_an_input_taken_out_or_written_twice(
        start, 4, "Входы: в файле 35 элементов, в контроллере 36; недостающие взяты по умолчанию\n",
        "Входы: в файле 37 элементов, в контроллере 36; лишние пропущены\n");
}

} // namespace list_counts_test
} // namespace nf_test
