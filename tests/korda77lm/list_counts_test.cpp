// A document with an output of a module, or a whole module of outputs, taken out or written twice,
// as a text editor leaves it: the load names the list and both counts, so that no output takes
// another's place unnoticed.
#include "helpers.hpp"

#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace k77lm_test {
namespace list_counts_test {

namespace {

using list_counts::edited;
using list_counts::elements_before;
using list_counts::joined;
using list_counts::open;

// Where the first module of outputs begins: a "module" whose first child is an "output".
std::size_t first_output_module(std::string const& text)
{
    for (std::size_t p = text.find("<module>"); p != std::string::npos; p = text.find("<module>", p + 1))
        if (text.compare(text.find('<', p + 1), 7, "<output") == 0)
            return p;
    throw std::runtime_error("the text has no module of outputs");
}

} // namespace

TEST(k77lm_list_counts, a_document_the_program_saves_opens_without_a_note)
{
    list_counts::expect_no_note(korda77lm());
    list_counts::expect_no_note(rich_config());
}

TEST(k77lm_list_counts, an_output_of_a_module_taken_out_or_written_twice_is_told_with_the_counts)
{
    korda77lm const start = rich_config();
    outputs const& o = start.outs();
    ASSERT_EQ(o.size(), 48u);
    std::string const text = list_counts::text_of(start);
    unsigned const first = elements_before(text, "output", first_output_module(text));
    // Output 14, the sixth of the second module, differs from its neighbours.
    ASSERT_FALSE(o[13] == o[14]);
    ASSERT_FALSE(o[14] == o[15]);

    auto const gap = open<korda77lm>(edited(text, "output", first + 13, false));
    EXPECT_EQ(joined(gap.notes),
              "Выходной модуль 02, выходы: в файле 7 элементов, в контроллере 8; недостающие взяты по умолчанию\n");
    EXPECT_TRUE(gap.dev->outs()[13] == o[14]);
    EXPECT_TRUE(gap.dev->outs()[15] == korda77lm().outs()[15]);
    // The next module keeps its own outputs.
    for (unsigned i = 16; i < 24; ++i)
        EXPECT_TRUE(gap.dev->outs()[i] == o[i]) << i;

    auto const twice = open<korda77lm>(edited(text, "output", first + 14, true));
    EXPECT_EQ(joined(twice.notes),
              "Выходной модуль 02, выходы: в файле 9 элементов, в контроллере 8; лишние пропущены\n");
    EXPECT_TRUE(twice.dev->outs()[15] == o[14]);
    EXPECT_TRUE(twice.dev->outs()[16] == o[16]);
}

TEST(k77lm_list_counts, a_module_of_outputs_taken_out_or_written_twice_is_told_with_the_counts)
{
    korda77lm const start = rich_config();
    outputs const& o = start.outs();
    std::string const text = list_counts::text_of(start);
    unsigned const first = elements_before(text, "module", first_output_module(text));
    // The second module holds output 14, the third output 21, each changed where 13 and 22 are not.
    ASSERT_FALSE(o[13] == o[21]);
    ASSERT_FALSE(o[14] == o[22]);

    auto const gap = open<korda77lm>(edited(text, "module", first + 1, false));
    EXPECT_EQ(joined(gap.notes),
              "Выходные каналы, модули: в файле 5 элементов, в контроллере 6; недостающие взяты по умолчанию\n");
    EXPECT_TRUE(gap.dev->outs()[13] == o[21]);
    EXPECT_TRUE(gap.dev->outs()[40] == korda77lm().outs()[40]);

    auto const twice = open<korda77lm>(edited(text, "module", first + 1, true));
    EXPECT_EQ(joined(twice.notes), "Выходные каналы, модули: в файле 7 элементов, в контроллере 6; лишние пропущены\n");
    EXPECT_TRUE(twice.dev->outs()[22] == o[14]);
}

TEST(k77lm_list_counts, an_expansion_bus_module_taken_out_or_written_twice_is_told_with_the_counts)
{
    korda77lm const start = rich_config();
    modif const& m = start.mod();
    ASSERT_EQ(modif::EXT_INP_MODULE_CNT, 3u);
    ASSERT_FALSE(m.ext_inp(1) == m.ext_inp(2));
    std::string const text = list_counts::text_of(start);

    auto const gap = open<korda77lm>(edited(text, "ext_inp", 1, false));
    EXPECT_EQ(joined(gap.notes),
              "Модификация, модули шины расширения: в файле 2 элемента, в контроллере 3; "
              "недостающие взяты по умолчанию\n");
    EXPECT_TRUE(gap.dev->mod().ext_inp(1) == m.ext_inp(2));
    EXPECT_TRUE(gap.dev->mod().ext_inp(2) == korda77lm().mod().ext_inp(2));

    auto const twice = open<korda77lm>(edited(text, "ext_inp", 1, true));
    EXPECT_EQ(joined(twice.notes),
              "Модификация, модули шины расширения: в файле 4 элемента, в контроллере 3; лишние пропущены\n");
    EXPECT_TRUE(twice.dev->mod().ext_inp(2) == m.ext_inp(1));
}

} // namespace list_counts_test
} // namespace k77lm_test
