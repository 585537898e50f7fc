// A configuration's file that names a board other than its modification's at an input position, as
// another tool may write it: the controller has the modification's boards, so validation refuses
// it, where before such a file validated and failed at verify.
#include "helpers.hpp"

#include "kit/file_numbers.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace k77_test {
namespace file_numbers_test {

TEST(k77_file_numbers, a_board_other_than_the_modifications_is_refused)
{
    struct row {
        char const* what;
        unsigned position;
        wchar_t const* type;
        std::wstring error;
    } const rows[] = {
        {"a bus position without a board given contact inputs", 5, L"1",
         L"Входная позиция 6: плата не та, что задана модификацией"},
        {"a bus position without a board given another board", 5, L"3",
         L"Входная позиция 6: плата не та, что задана модификацией"},
        {"an own position without a board given one", 3, L"1",
         L"Входная позиция 4: плата не та, что задана модификацией"},
        {"an own board taken out", 0, L"0", L"Входная позиция 1: плата не та, что задана модификацией"},
    };
    korda77 const start = rich_config();
    std::set<std::wstring> const base = validation_errors::errors_of(start);
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        auto const d = file_numbers::opened_with(start, {{{{L"inputs"}, {L"module", r.position}, {L"type"}}, r.type}});
        std::set<std::wstring> const fresh = file_numbers::fresh_errors(*d, base);
        EXPECT_TRUE(fresh.contains(r.error)) << platform::sys::wide_to_utf8(fresh.empty() ? L"" : *fresh.begin());
    }
}

} // namespace file_numbers_test
} // namespace k77_test
