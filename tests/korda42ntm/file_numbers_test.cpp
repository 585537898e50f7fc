// A configuration's file with a number written otherwise, as another tool may write it: what the
// controller cannot hold as the document says is refused by validation, naming the field, and what
// validation lets through writes, verifies and reads back.
#include "helpers.hpp"

#include "kit/file_numbers.hpp"
#include "kit/file_words.hpp"
#include "kit/walk/write_back.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace k42_test {
namespace file_numbers_test {

namespace {

using file_numbers::edit;
using file_numbers::step;

std::vector<step> loop(unsigned n, std::vector<step> tail)
{
    std::vector<step> p{{L"regulators"}, {L"regulator", n}};
    p.insert(p.end(), tail.begin(), tail.end());
    return p;
}

std::vector<step> uni_of(unsigned input)
{
    return {{L"inputs"}, {L"module"}, {L"input", input}, {L"uni"}};
}

// The first board with two current inputs and three universal ones.
korda42ntm universal_board()
{
    korda42ntm d;
    modif m = d.mod();
    m.set_int_inps(0, 20);
    d.set_mod(m);
    return d;
}

} // namespace

// Every loop's record is written, a current loop's pulse settings and a disabled loop's too, and
// the controller takes no real that is not a number: a loop's «Fвкл» past a real's range is refused
// whatever the loop. A number the record keeps in a byte is refused past it, and a pulse output past
// any channel as one the record cannot hold.
// A channel's or a trend's scale and set points are kept out of use too. Whether an input takes any
// type is its board's, which board a position holds the modification's, and the waiting stage is
// enabled and infinite: a document that says otherwise is refused.
TEST(k42_file_numbers, refused_where_the_controller_cannot_hold_them)
{
    std::wstring const not_a_number = L"Значение поля \"Fвкл\" не является числом";
    korda42ntm const rich = rich_config(), universal = universal_board();
    struct row {
        char const* what;
        korda42ntm const* start;
        std::vector<edit> edits;
        std::wstring error; // empty: let through, and it verifies
        bool part = false;  // the error holds this text
    } const rows[] = {
        {"the cascade's «Fвкл», which its current loop does not use",
         &rich,
         {{loop(0, {{L"pwm_params"}, {L"Fon"}}), L"3.5e38"}},
         not_a_number},
        {"a disabled pulse loop's «Fвкл»",
         &rich,
         {{loop(1, {{L"pwm_params"}, {L"Fon"}}), L"3.5e38"}, {loop(1, {{L"enabled"}}), L"0"}},
         not_a_number},
        {"a large «Fвкл» the current loop does not use", &rich, {{loop(0, {{L"pwm_params"}, {L"Fon"}}), L"1e10"}}, {}},
        {"a set point's low limit the loop does not restrict",
         &rich,
         {{loop(0, {{L"min_task"}}), L"3.5e38"}, {loop(0, {{L"restrict_task"}}), L"0"}},
         L"Значение поля \"Минимальное задание\" не является числом"},
        {"a disabled loop's stop time",
         &rich,
         {{loop(1, {{L"pwm_params"}, {L"stopt"}}), L"3.5e38"}, {loop(1, {{L"enabled"}}), L"0"}},
         L"Значение поля \"Время стопа\" не является числом"},
        {"a current loop's output past its byte",
         &rich,
         {{loop(0, {{L"curr_params"}, {L"aout"}}), L"256"}},
         L"Значение поля \"Выход\" (256) должно быть в диапазоне [0 .. 255]"},
        {"a disabled loop's travel time past its byte",
         &rich,
         {{loop(1, {{L"pwm_params"}, {L"Tx"}}), L"300"}, {loop(1, {{L"enabled"}}), L"0"}},
         L"Значение поля \"Время хода\" (300) должно быть в диапазоне [1 .. 256]"},
        {"a pulse output past any channel",
         &rich,
         {{loop(1, {{L"pwm_params"}, {L"out1"}}), L"2147483648"}},
         L"не может храниться в контроллере",
         true},
        {"a disabled calculated channel's set point past a real's range",
         &rich,
         {{{{L"calcs"}, {L"calc_input"}, {L"limits"}, {L"LL"}, {L"value"}}, L"3.5e38"},
          {{{L"calcs"}, {L"calc_input"}, {L"enabled"}}, L"0"}},
         L"не является числом",
         true},
        {"a disabled trend's scale past a real's range",
         &rich,
         {{{{L"trends"}, {L"trend"}, {L"scale"}, {L"low"}}, L"-3.5e38"},
          {{{L"trends"}, {L"trend"}, {L"enabled"}}, L"0"}},
         L"Значение поля \"Нижний предел шкалы\" не является числом"},
        {"a carried contact input's kind past its five bits",
         &rich,
         {{{{L"inputs"}, {L"module", 1}, {L"input", 1}, {L"dsc"}, {L"butt"}}, L"32"}},
         L"Значение поля \"Тип входа\" (32) должно быть в диапазоне [0 .. 31]"},
        {"a board's current input said universal",
         &rich,
         {{uni_of(2), L"1"}},
         L"не может быть универсальным: так задаёт его модуль",
         true},
        {"a universal input said fixed",
         &universal,
         {{uni_of(2), L"0"}},
         L"должен быть универсальным: так задаёт его модуль",
         true},
        {"a universal input said universal", &universal, {{uni_of(2), L"1"}}, {}},
        {"the waiting stage held finite, taken infinite",
         &rich,
         {{{{L"cycle"}, {L"stage", 0}, {L"infinite"}}, L"0"}},
         {}},
        {"an external board the modification takes out",
         &rich,
         {{{{L"modif"}, {L"ext_inp"}}, L"0"}},
         L"плата не та, что задана модификацией",
         true},
    };
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        auto const d = file_numbers::opened_with(*r.start, r.edits);
        std::set<std::wstring> const fresh = file_numbers::fresh_errors(*d, page_walk::errors_of(*r.start));
        if (r.part) {
            EXPECT_TRUE(std::any_of(fresh.begin(), fresh.end(),
                                    [&](std::wstring const& e) { return e.find(r.error) != std::wstring::npos; }));
        } else if (!r.error.empty()) {
            EXPECT_EQ(fresh, std::set<std::wstring>{r.error});
        } else {
            EXPECT_TRUE(fresh.empty()) << platform_text(*fresh.begin());
            EXPECT_EQ(page_walk::write_back(*d, page_walk::taken::read_back, true).failed, "");
        }
    }
}

// A word where a number belongs refuses the file; the message names the loop and the field by its
// page's caption, the storage's words after them.
TEST(k42_file_numbers, a_word_in_a_loop_value_names_the_loop_and_the_field_by_its_caption)
{
    file_words::row const rows[] = {
        {"Umax", 0,
         "Регулятор 1: ошибка открытия конфигурации. Поле \"Umax\": ordik.regulators.regulator.Umax=abc должно "
         "быть вещественным значением"},
        {"Kp", 0,
         "Регулятор 1: ошибка открытия конфигурации. Поле \"Группа коэффициентов: Кп\": "
         "ordik.regulators.regulator.cgroup.Kp=abc должно быть вещественным значением"},
        {"Fon", 1,
         "Регулятор 2: ошибка открытия конфигурации. Поле \"Fвкл\": ordik.regulators.regulator.pwm_params.Fon=abc "
         "должно быть вещественным значением"},
    };
    file_words::expect_each(rich_config(), rows);
}

} // namespace file_numbers_test
} // namespace k42_test
