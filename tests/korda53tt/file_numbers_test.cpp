// A configuration's file with numbers written otherwise, as another tool may write them: what the
// record keeps whatever the item's mode (a stage map's target in a word of hundredths, a loop's
// stop time in a byte of tenths and its reals, an input's ADC period in two bits, its unit in a
// byte and its set points as reals, a signal group's first cells) is refused by validation past
// it, and the largest it keeps writes, verifies and reads back.
#include "helpers.hpp"

#include "kit/file_numbers.hpp"
#include "kit/file_words.hpp"
#include "kit/walk/write_back.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace k53tt_test {
namespace file_numbers_test {

TEST(k53tt_file_numbers, a_number_past_its_place_is_refused_whatever_the_mode)
{
    using file_numbers::step;
    auto map_target = [](unsigned stage, unsigned map) {
        return std::vector<step>{{L"cycle"}, {L"stage", stage}, {L"maps"}, {L"map", map}, {L"target"}};
    };
    auto stop_time = [](unsigned loop) {
        return std::vector<step>{{L"regulators"}, {L"regulator", loop}, {L"pwm_params"}, {L"stopt"}};
    };
    // An input of the thermocouple board, the third of them in use.
    auto thermal_input = [](unsigned n, std::vector<step> rest) {
        std::vector<step> path{{L"inputs"}, {L"module", 1}, {L"input", n}};
        path.insert(path.end(), rest.begin(), rest.end());
        return path;
    };
    struct row {
        char const* what;
        std::vector<step> path;
        wchar_t const* value;
        std::wstring error; // empty: let through, and it verifies
    } const rows[] = {
        {"a map without a target", map_target(0, 0), L"-1",
         L"Параметр 1: значение регулятора должно быть в диапазоне [0 .. 655,35]"},
        {"a map without a target, on the word's edge", map_target(0, 2), L"655.35", {}},
        {"a map with a target", map_target(1, 1), L"700",
         L"Параметр 2: значение регулятора должно быть в диапазоне [0 .. 655,35]"},
        {"a current loop's stop time", stop_time(0), L"-1", L"Время стопа -1 с вне диапазона [0 .. 25.5]"},
        {"a cascade's outer loop's stop time", stop_time(1), L"30", L"Время стопа 30 с вне диапазона [0 .. 25.5]"},
        {"a loop switched off", stop_time(3), L"-1", L"Время стопа -1 с вне диапазона [0 .. 25.5]"},
        {"a loop switched off, on the byte's edge", stop_time(3), L"25.5", {}},
        {"a special algorithm's real past a real's limits",
         {{L"regulators"}, {L"regulator", 0}, {L"curr_params"}, {L"alg_coeff"}, {L"Ti"}},
         L"3.5e38",
         L"Значение поля \"Специальный алгоритм: Ти\" не является числом"},
        {"an ADC period past its two bits", thermal_input(2, {{L"adc"}}), L"-1",
         L"Значение поля \"Период АЦП\" (4294967295) должно быть в диапазоне [0 .. 3]"},
        {"an input switched off", thermal_input(0, {{L"adc"}}), L"4",
         L"Значение поля \"Период АЦП\" (4) должно быть в диапазоне [0 .. 3]"},
        {"an ADC period on the bits' edge", thermal_input(0, {{L"adc"}}), L"3", {}},
        {"a unit past its byte on an input switched off", thermal_input(0, {{L"eu"}}), L"-1",
         L"Значение поля \"Единица измерения\" (4294967295) должно быть в диапазоне [0 .. 255]"},
        {"a signal group's cell past those its record holds",
         {{L"ifaces"}, {L"analog"}, {L"group"}, {L"analog", 49}},
         L"128",
         L"Позиция 50 не хранится в контроллере: в группе сигнализации позиций не больше 24"},
        {"a signal group's last cell its record holds",
         {{L"ifaces"}, {L"analog"}, {L"group"}, {L"analog", 23}},
         L"128",
         {}},
        {"a thermocouple board's input said universal", thermal_input(0, {{L"uni"}}), L"1",
         L"Вход 02.01 не может быть универсальным: так задаёт его модуль"},
        {"a universal board's input said fixed",
         {{L"inputs"}, {L"module", 2}, {L"input", 0}, {L"uni"}},
         L"0",
         L"Вход 03.01 должен быть универсальным: так задаёт его модуль"},
        {"a set point past a real's limits on an input switched off",
         thermal_input(0, {{L"limits"}, {L"HH"}, {L"value"}}), L"3.5e38",
         L"Значение поля \"Уставка HH\" не является числом"},
    };
    korda53tt const start = rich_config();
    std::set<std::wstring> const base = page_walk::errors_of(start);
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        file_numbers::expect_opened(start, base, {{r.path, r.value}}, r.error);
    }
}

// A word where a number, a flag or a choice belongs refuses the file; the message names the loop and
// the field by its page's caption, the storage's words after them.
TEST(k53tt_file_numbers, a_word_in_a_loop_value_names_the_loop_and_the_field_by_its_caption)
{
    file_words::row const rows[] = {
        {"pwm", 0,
         "Регулятор 1: ошибка открытия конфигурации. Поле \"Тип выхода\": ordik.regulators.regulator.pwm=abc "
         "должно быть логическим"},
        {"Kp", 0,
         "Регулятор 1: ошибка открытия конфигурации. Поле \"Группа коэффициентов: Кп\": "
         "ordik.regulators.regulator.cgroup.Kp=abc должно быть вещественным значением"},
        {"stop_chan", 1,
         "Регулятор 1 Внешний контур: ошибка открытия конфигурации. Поле \"Стоп\": "
         "ordik.regulators.regulator.pwm_params.stop_chan=abc должно быть целым значением без знака"},
    };
    file_words::expect_each(rich_config(), rows);
}

// The general settings of this line's documents are kept flat, beside the list: a word there names
// the field by its page label too.
TEST(k53tt_file_numbers, a_word_in_the_general_settings_names_the_field_by_its_page_label)
{
    file_words::row const rows[] = {
        {"light_level", 0,
         "Общие настройки: ошибка открытия конфигурации. Поле \"Яркость\": ordik.general.light_level=abc "
         "должно быть целым значением без знака"},
        {"reg_setup", 0,
         "Общие настройки: ошибка открытия конфигурации. Поле \"Изменение настроек регуляторов в рабочем "
         "режиме\": ordik.general.reg_setup=abc должно быть логическим"},
        {"time_wrap", 0,
         "Общие настройки: ошибка открытия конфигурации. Поле \"Автоматический переход на зимнее/летнее "
         "время\": ordik.general.time_wrap=abc должно быть логическим"},
    };
    file_words::expect_each(rich_config(), rows);
}

} // namespace file_numbers_test
} // namespace k53tt_test
