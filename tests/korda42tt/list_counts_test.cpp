// A document with a loop's coefficient group taken out or written twice, as a text editor leaves
// it: the load names the loop's list and both counts.
#include "helpers.hpp"

#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace list_counts_test {

TEST(korda42tt_list_counts, a_coefficient_group_taken_out_or_written_twice_is_told)
{
    list_counts::expect_told(
        rich_config(6),
        {{"cgroup", 0,
          "Регулятор 1, группы коэффициентов: в файле 1 элемент, в контроллере 2; недостающие взяты по умолчанию",
          "Регулятор 1, группы коэффициентов: в файле 3 элемента, в контроллере 2; лишние пропущены"}});
}

} // namespace list_counts_test
} // namespace k42tt_test
