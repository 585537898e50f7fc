// A document with an input taken out or written twice, as a text editor leaves it: the load names
// the list and both counts, so that no input takes another's place unnoticed.
#include "helpers.hpp"

#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace list_counts_test {

namespace {

using list_counts::edited;
using list_counts::joined;
using list_counts::open;

} // namespace

TEST(zvm_list_counts, a_document_the_program_saves_opens_without_a_note)
{
    list_counts::expect_no_note(zvm2());
    for (net_mode m : {net_mode(net_mode_definition::single), net_mode(net_mode_definition::slave),
                       net_mode(net_mode_definition::master)})
        for (zvm2 const& d : {rich_config(m), rich_config(m, modif_of(2, 0))})
            list_counts::expect_no_note(d);
}

TEST(zvm_list_counts, an_input_taken_out_or_written_twice_is_told_with_the_counts)
{
    zvm2 const start = rich_config(net_mode_definition::slave);
    unsigned const n = start.inps().size();
    ASSERT_EQ(n, 24u);
    list_counts::expect_an_input_taken_out_or_written_twice(
        start, 1, "Входы: в файле 23 элемента, в контроллере 24; недостающие взяты по умолчанию\n",
        "Входы: в файле 25 элементов, в контроллере 24; лишние пропущены\n");
    std::string const text = list_counts::text_of(start);

    // So are the lamps, the sound output standing apart from them.
    unsigned const lamps = start.outs().size() - 1;
    ASSERT_EQ(lamps, 24u);
    auto const lamp = open<zvm2>(edited(text, "lamp", 0, false));
    EXPECT_EQ(joined(lamp.notes), "Выходы: в файле 23 элемента, в контроллере 24; недостающие взяты по умолчанию\n");

    // A slave's network inputs are a list of their own.
    auto const net = open<zvm2>(edited(text, "net_input", 0, false));
    EXPECT_EQ(joined(net.notes),
              "Сетевые параметры: в файле 127 элементов, в контроллере 128; недостающие взяты по умолчанию\n");
}

} // namespace list_counts_test
} // namespace zvm_test
