// A configuration's file with a number written otherwise, as another tool may write it: what the
// records cannot hold is refused by validation, and what validation lets through writes, verifies
// and reads back.
#include "helpers.hpp"

#include "kit/file_numbers.hpp"
#include "kit/walk/write_back.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace k53l_test {
namespace file_numbers_test {

// An analog output's word holds its channel + 1 in 16 bits: a channel past it would write another
// (-1 writes 0, an output switched off) and is refused while the output is in use; the largest it
// holds names no channel of the configuration and is refused as such, and an output switched off
// writes 0 whatever its channel.
TEST(k53_2l_file_numbers, an_analog_outputs_channel_past_its_word_is_refused)
{
    using file_numbers::step;
    auto aout = [](unsigned n, wchar_t const* key) {
        return std::vector<step>{{L"outputs"}, {L"amodule"}, {L"aoutput", n}, {key}};
    };
    file_numbers::opened_case const cases[] = {
        {"a channel that wraps the word to 0",
         {{aout(1, L"chan"), L"-1"}},
         L"Значение поля \"Аналоговый канал\" (4294967295) должно быть в диапазоне [0 .. 65534]"},
        {"a channel one past the word",
         {{aout(1, L"chan"), L"65535"}},
         L"Значение поля \"Аналоговый канал\" (65535) должно быть в диапазоне [0 .. 65534]"},
        {"the word's last channel, which names no channel", {{aout(1, L"chan"), L"65534"}}, L" не существует"},
        {"an output switched off", {{aout(1, L"chan"), L"-1"}, {aout(1, L"enabled"), L"0"}}, {}},
    };
    file_numbers::expect_each(korda53_2l(rich_config(::korda53_2l::firmware::v2_07)), cases);
}

// A table channel's record keeps the settings every channel shares and the initial value, in use or
// not, as a channel switched off does: a delay past its two bits or an initial value that is no
// number is refused, a delay on their edge writes and reads back.
TEST(k53_2l_file_numbers, a_table_channels_delay_past_its_bits_is_refused)
{
    auto calc = [](unsigned n, wchar_t const* key) {
        return std::vector<file_numbers::step>{{L"calcs"}, {L"calc_input", n}, {key}};
    };
    auto table = [&](wchar_t const* key) { return calc(2, key); };
    std::wstring const no_number = L"Значение поля \"Начальное значение\" не является числом";
    std::wstring const past = L"Значение поля \"Задержка включения\" (4294967295) должно быть в диапазоне [0 .. 3]";
    file_numbers::opened_case const cases[] = {
        {"a delay past its bits", {{table(L"del_on"), L"-1"}}, past},
        {"a channel switched off", {{table(L"del_on"), L"-1"}, {table(L"enabled"), L"0"}}, past},
        {"a delay on their edge", {{table(L"del_off"), L"3"}}, {}},
        {"a table's initial value past a real's range", {{table(L"init"), L"3.5e38"}}, no_number},
        {"a formula channel's switched off", {{calc(0, L"init"), L"3.5e38"}, {calc(0, L"enabled"), L"0"}}, no_number},
    };
    file_numbers::expect_each(korda53_2l(rich_config(::korda53_2l::firmware::v2_07)), cases);
}

// A scheme element's size past an int of the face's plane: validation places the element on the
// face all the same and refuses the size its record cannot hold.
TEST(k53_2l_file_numbers, a_scheme_element_past_an_int_is_refused)
{
    using file_numbers::step;
    struct row {
        std::vector<step> path;
        wchar_t const* label;
        wchar_t const* range;
    } const rows[] = {
        {{{L"element", 2}, {L"width"}}, L"Ширина", L"[1 .. 65535]"},
        {{{L"element", 3}, {L"height"}}, L"Высота", L"[1 .. 65535]"},
    };
    korda53_2l const start = rich_config(::korda53_2l::firmware::v2_07);
    std::set<std::wstring> const base = page_walk::errors_of(start);
    for (row const& r : rows)
        for (wchar_t const* size : {L"2147483648", L"4294967295"}) {
            SCOPED_TRACE(platform::sys::wide_to_utf8(std::wstring(r.label) + L" = " + size));
            std::vector<step> path{{L"mschs"}, {L"msch", 1}};
            path.insert(path.end(), r.path.begin(), r.path.end());
            file_numbers::expect_opened(
                start, base, {{path, size}},
                L"Значение поля \"" + std::wstring(r.label) + L"\" (" + size + L") должно быть в диапазоне " + r.range);
        }
}

} // namespace file_numbers_test
} // namespace k53l_test
