// A configuration's file whose modification names an expansion board its input slots do not hold,
// as another tool may write it: validation refuses it, where before such a file validated and read
// back other bytes than were written.
#include "helpers.hpp"

#include "kit/file_numbers.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace k77lm_test {
namespace file_numbers_test {

TEST(k77lm_file_numbers, a_modification_other_than_the_slots_boards_is_refused)
{
    korda77lm const start = rich_config();
    std::set<std::wstring> const base = validation_errors::errors_of(start);
    // The first expansion position holds board 5 in the slots; the file's modification says otherwise.
    for (wchar_t const* board : {L"0", L"1"}) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(board));
        auto const d = file_numbers::opened_with(start, {{{{L"modif"}, {L"ext_inp"}}, board}});
        EXPECT_EQ(file_numbers::fresh_errors(*d, base),
                  std::set<std::wstring>{L"Входная позиция 6: плата не та, что задана модификацией"});
    }
}

} // namespace file_numbers_test
} // namespace k77lm_test
