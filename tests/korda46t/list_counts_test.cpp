// A document with an element of a list its record holds whole taken out or written twice, as a text
// editor leaves it: the load names the list and both counts.
#include "helpers.hpp"

#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k46_test {
namespace list_counts_test {

namespace {

TEST(korda46t_list_counts, a_groups_trend_or_colour_or_a_coefficient_group_taken_out_or_written_twice_is_told)
{
    korda46t const start = rich_config();
    std::string const text = list_counts::text_of(start);
    // The trends list stands before the groups and holds elements of the same name.
    unsigned const first_in_group = list_counts::elements_before(text, "trend", text.find("<group "));
    list_counts::expect_told(
        start,
        {{"trend", first_in_group,
          "Группа трендов 1, тренды: в файле 3 элемента, в контроллере 4; недостающие взяты по умолчанию",
          "Группа трендов 1, тренды: в файле 5 элементов, в контроллере 4; лишние пропущены"},
         {"colors", 5, "Группа трендов 2, цвета: в файле 3 элемента, в контроллере 4; недостающие взяты по умолчанию",
          "Группа трендов 2, цвета: в файле 5 элементов, в контроллере 4; лишние пропущены"},
         {"cgroup", 0,
          "Регулятор 1, группы коэффициентов: в файле 1 элемент, в контроллере 2; недостающие взяты по умолчанию",
          "Регулятор 1, группы коэффициентов: в файле 3 элемента, в контроллере 2; лишние пропущены"}});
}

TEST(korda46t_list_counts, trend_groups_past_the_most_the_controller_holds_are_told)
{
    korda46t const start = full_config();
    std::string const text = list_counts::text_of(start);
    ASSERT_EQ(list_counts::elements_before(text, "group", std::string::npos), 4u);
    auto const twice = list_counts::open<korda46t>(list_counts::edited(text, "group", 3, true));
    EXPECT_EQ(list_counts::joined(twice.notes),
              "Группы трендов: в файле 5 элементов, в контроллере не более 4; лишние пропущены\n");
    EXPECT_EQ(twice.dev->trend_group().size(), 4u);
}

} // namespace

} // namespace list_counts_test
} // namespace k46_test
