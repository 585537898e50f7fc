// A configuration's file with a number of its modification written otherwise, as another tool may
// write it: what the controller's modification record cannot give back is refused by validation,
// and what validation lets through writes, verifies and reads back.
#include "helpers.hpp"

#include "kit/file_numbers.hpp"
#include "kit/file_words.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace nf_test {
namespace file_numbers_test {

namespace {

using file_numbers::edit;
using file_numbers::step;

std::vector<step> ver(wchar_t const* key)
{
    return {{L"modif"}, {L"ver"}, {key}};
}

std::vector<step> boards(wchar_t const* key)
{
    return {{L"modif"}, {key}};
}

} // namespace

// The controller reports its sign and minor letter but no major number, which is 1; each board
// count travels in a byte the read takes up to 3. A version or a count it cannot report as the
// document holds it fails verify of the modification at every write, so validation refuses it. The
// document starts at 1.05, so that a letter up to the newest passes.
TEST(nf_file_numbers, a_modification_the_controller_cannot_report_is_refused)
{
    file_numbers::opened_case const cases[] = {
        {"a major number of 2", {{ver(L"verpo"), L"2"}}, L"Неподдерживаемая версия контроллера 2.05"},
        {"a minor letter past the newest", {{ver(L"modpo"), L"72"}}, L"Неподдерживаемая версия контроллера 1.07"},
        {"another controller's sign", {{ver(L"sign"), L"135"}}, L"Несоответствие типа контроллера"},
        {"the newest minor letter", {{ver(L"modpo"), L"71"}}, {}},
        {"intrinsically safe boards past three",
         {{boards(L"ex_board"), L"4"}},
         L"Значение поля \"Искробезопасных\" (4) должно быть в диапазоне [0 .. 3]"},
        {"unprotected boards past a byte",
         {{boards(L"us_board"), L"256"}},
         L"Значение поля \"Без искрозащиты\" (256) должно быть в диапазоне [0 .. 3]"},
        {"three boards of each kind", {{boards(L"ex_board"), L"3"}, {boards(L"us_board"), L"3"}}, {}},
    };
    file_numbers::expect_each(rich_config(modif_of(version::v1_6, 2, 1, true)), cases);
}

// A word where a number belongs refuses the file; the message keeps the storage's words and names
// the item, and the field by its page's caption.
TEST(nf_file_numbers, a_word_in_a_number_names_the_item_and_the_field_by_its_caption)
{
    file_words::row const rows[] = {
        {"sound_time", 0,
         "Общие настройки: ошибка открытия конфигурации. Поле \"Время звучания\": ordik.general.sound_time=abc "
         "должно быть целым значением без знака"},
        {"del_on", 3,
         "Вход 4: ошибка открытия конфигурации. Поле \"Задержка включения\": ordik.inputs.input.del_on=abc должно "
         "быть целым значением без знака"},
        {"scen", 0,
         "Общие настройки: ошибка открытия конфигурации. Поле \"Сценарий работы\": ordik.general.scen=abc должно "
         "быть одним из значений: separate, combined"},
        {"is_squeez_open", 1,
         "Выход 2: ошибка открытия конфигурации. Поле \"Концевик открытия с удержанием\": "
         "ordik.outputs.output.is_squeez_open=abc должно быть логическим"},
    };
    file_words::expect_each(rich_config(), rows);
}

} // namespace file_numbers_test
} // namespace nf_test
