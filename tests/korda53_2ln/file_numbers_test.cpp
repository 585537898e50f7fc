// A configuration's file with a number written otherwise, as another tool may write it: what the
// records cannot hold is refused by validation with the field it names, and what validation lets
// through writes, verifies and reads back.
#include "helpers.hpp"
#include "report_helpers.hpp"

#include "kit/file_numbers.hpp"
#include "kit/walk/write_back.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace k53_test {
namespace file_numbers_test {

namespace {

using file_numbers::edit;
using file_numbers::step;

std::vector<step> input_alarm(wchar_t const* key)
{
    // The first module's fourth input, its alarm on and no display type.
    return {{L"inputs"}, {L"module"}, {L"input", 3}, {L"alarm"}, {key}};
}

std::vector<step> output_at(std::vector<step> tail)
{
    // The second output module's first output.
    std::vector<step> p{{L"outputs"}, {L"module", 1}, {L"output"}};
    p.insert(p.end(), tail.begin(), tail.end());
    return p;
}

std::vector<step> contact_at(std::vector<step> tail)
{
    // The first module's second input, a current input carrying a contact input.
    std::vector<step> p{{L"inputs"}, {L"module"}, {L"input", 1}};
    p.insert(p.end(), tail.begin(), tail.end());
    return p;
}

std::vector<step> ext_scale(unsigned chan, wchar_t const* key)
{
    return {{L"extern_chans"}, {L"extern_chan", chan}, {L"scale"}, {key}};
}

std::vector<step> trend_at(std::vector<step> tail)
{
    std::vector<step> p{{L"trends"}, {L"trend", 2}};
    p.insert(p.end(), tail.begin(), tail.end());
    return p;
}

} // namespace

// The forced display's group number takes five bits of the record wherever the alarm is on,
// whatever the display type and on a disabled output too; a trend's scale is kept for a trend out
// of use and must be a number; the shift length has three codes. A value on the record's edge writes and verifies, and one the
// controller does not compare (the number with the alarm off) passes whatever it is.
TEST(k53_file_numbers, refused_where_the_record_cannot_hold_them)
{
    std::wstring const num_range = L"Значение поля \"Номер группы\" (32) должно быть в диапазоне [0 .. 31]";
    file_numbers::opened_case const cases[] = {
        {"an input's group number past five bits, with no display type", {{input_alarm(L"num"), L"32"}}, num_range},
        {"an input's group number on the record's edge", {{input_alarm(L"num"), L"31"}}, {}},
        {"an input's group number with its alarm off, which is not compared",
         {{input_alarm(L"num"), L"4000"}, {input_alarm(L"enabled"), L"0"}},
         {}},
        {"a disabled output's group number past five bits",
         {{output_at({{L"alarm"}, {L"num"}}), L"32"}, {output_at({{L"enabled"}}), L"0"}},
         num_range},
        {"a disabled output's group number on the edge",
         {{output_at({{L"alarm"}, {L"num"}}), L"31"}, {output_at({{L"enabled"}}), L"0"}},
         {}},
        {"a disabled trend's scale past a real's range",
         {{trend_at({{L"scale"}, {L"low"}}), L"3.5e38"}, {trend_at({{L"enabled"}}), L"0"}},
         L"Значение поля \"Нижний предел шкалы\" не является числом"},
        {"a disabled trend's scale within it",
         {{trend_at({{L"scale"}, {L"low"}}), L"-1e10"}, {trend_at({{L"enabled"}}), L"0"}},
         {}},
        {"a shift length the block has no code for",
         {{{{L"general"}, {L"shift_len"}}, L"7"}},
         L"Продолжительность смены 7 ч не может храниться в контроллере: допустимы 6, 8 и 12 ч"},
        {"a shift length it codes", {{{{L"general"}, {L"shift_len"}}, L"12"}}, {}},
        {"a contact current input's own delay past its two bits",
         {{contact_at({{L"del_off"}}), L"-1"}},
         L"Значение поля \"Задержка отключения\" (4294967295) должно быть в диапазоне [0 .. 3]"},
        {"a contact current input's unit past its byte",
         {{contact_at({{L"eu"}}), L"256"}},
         L"Значение поля \"Единица измерения\" (256) должно быть в диапазоне [0 .. 255]"},
        {"its contact part's own delay other than the input's, which the record takes from the input",
         {{contact_at({{L"dsc"}, {L"del_off"}}), L"3"}},
         {}},
        {"an external channel out of use with a scale past a real's range",
         {{ext_scale(1, L"low"), L"3.5e38"}},
         L"Значение поля \"Нижний предел шкалы\" не является числом"},
        {"a contact external channel's scale past it",
         {{ext_scale(17, L"high"), L"-3.5e38"}},
         L"Значение поля \"Верхний предел шкалы\" не является числом"},
        {"an external channel out of use with a scale within it", {{ext_scale(1, L"low"), L"-1e10"}}, {}},
        {"its contact part switched off while the input is on", {{contact_at({{L"dsc"}, {L"enabled"}}), L"0"}}, {}},
    };
    file_numbers::expect_each(korda53_2ln(rich_config()), cases);
}

// The controller reads each input position as its modification names it: a file whose modification
// names another module than the position's own entry is refused at that position, whichever of the
// two was written otherwise.
TEST(k53_file_numbers, a_module_other_than_the_modification_names_is_refused)
{
    file_numbers::opened_case const cases[] = {
        {"the modification's second external module said contacts",
         {{{{L"modif"}, {L"ext_inps", 1}}, L"1"}},
         L"Входной модуль 12: модуль не тот, что задан модификацией"},
        {"the position's own entry said four-wire resistance thermometers",
         {{{{L"inputs"}, {L"module", 4}, {L"type"}}, L"4"}},
         L"Входной модуль 11: модуль не тот, что задан модификацией"},
        {"the modification's first own board said universal",
         {{{{L"modif"}, {L"int_inps", 0}}, L"5"}},
         L"Входной модуль 01: модуль не тот, что задан модификацией"},
        {"an absent external module said present on its own entry",
         {{{{L"inputs"}, {L"module", 6}, {L"type"}}, L"3"}},
         L"Входной модуль 13: модуль не тот, что задан модификацией"},
    };
    file_numbers::expect_each(korda53_2ln(rich_config()), cases);
}

// A valve loop's limit switches and valve position are channels the loop only warns about, kept in
// words of the record: past a word they are refused, in use or not, and a word's last number writes
// and reads back.
TEST(k53_file_numbers, a_valve_loops_channels_past_their_words_are_refused)
{
    auto valve = [](wchar_t const* key) {
        return std::vector<step>{{L"regulators"}, {L"regulator", 3}, {L"pwm_params"}, {key}};
    };
    std::vector<step> const switched{{L"regulators"}, {L"regulator", 3}, {L"enabled"}};
    file_numbers::opened_case const cases[] = {
        {"the valve position past its word",
         {{valve(L"pos_chan"), L"-1"}},
         L"Значение поля \"Положение клапана\" (4294967295) должно быть в диапазоне [0 .. 65535]"},
        {"the upper limit switch one past it",
         {{valve(L"lim1"), L"65536"}},
         L"Значение поля \"Верхний концевик\" (65536) должно быть в диапазоне [0 .. 65535]"},
        {"the lower limit switch of a loop switched off",
         {{valve(L"lim2"), L"-1"}, {switched, L"0"}},
         L"Значение поля \"Нижний концевик\" (4294967295) должно быть в диапазоне [0 .. 65535]"},
        {"the valve position on the word's edge", {{valve(L"pos_chan"), L"65535"}}, {}},
    };
    file_numbers::expect_each(korda53_2ln(whole_config()), cases);
}

// A number that is no whole number of the field (-1 for the group number) is refused as well,
// naming the field.
TEST(k53_file_numbers, a_negative_group_number_is_refused)
{
    auto const d = file_numbers::opened_with(rich_config(), {{input_alarm(L"num"), L"-1"}});
    auto const errors = page_walk::errors_of(*d);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](std::wstring const& e) { return e.find(L"\"Номер группы\"") != std::wstring::npos; }));
}

} // namespace file_numbers_test
} // namespace k53_test
