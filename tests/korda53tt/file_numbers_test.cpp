// A configuration's file with a stage map's target written otherwise, as another tool may write it:
// the word of the record keeps the target in hundredths for a map without a target too, so one past
// it is refused by validation and the largest it keeps writes, verifies and reads back.
#include "helpers.hpp"

#include "kit/file_numbers.hpp"
#include "kit/walk/write_back.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace k53tt_test {
namespace file_numbers_test {

TEST(k53tt_file_numbers, a_map_target_past_its_word_is_refused_with_a_target_or_not)
{
    struct row {
        char const* what;
        unsigned stage, map;
        wchar_t const* target;
        std::wstring error; // empty: let through, and it verifies
    } const rows[] = {
        {"a map without a target", 0, 0, L"-1",
         L"Параметр 1: значение регулятора должно быть в диапазоне [0 .. 655,35]"},
        {"a map without a target, on the word's edge", 0, 2, L"655.35", {}},
        {"a map with a target", 1, 1, L"700", L"Параметр 2: значение регулятора должно быть в диапазоне [0 .. 655,35]"},
    };
    korda53tt const start = rich_config();
    std::set<std::wstring> const base = page_walk::errors_of(start);
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        auto const d = file_numbers::opened_with(
            start, {{{{L"cycle"}, {L"stage", r.stage}, {L"maps"}, {L"map", r.map}, {L"target"}}, r.target}});
        std::set<std::wstring> const fresh = file_numbers::fresh_errors(*d, base);
        if (!r.error.empty()) {
            EXPECT_EQ(fresh, std::set<std::wstring>{r.error});
            continue;
        }
        EXPECT_TRUE(fresh.empty()) << platform::sys::wide_to_utf8(*fresh.begin());
        EXPECT_EQ(page_walk::write_back(*d, page_walk::taken::read_back, true).failed, "");
    }
}

} // namespace file_numbers_test
} // namespace k53tt_test
