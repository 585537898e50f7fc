// A configuration's file with numbers written otherwise, as another tool may write them: the unit's
// address, of which the record keeps five bits, so a larger address is refused by validation naming
// the field, and the largest it keeps writes, verifies and reads back; and a lamp's term a channel's
// kind leaves unholdable.
#include "helpers.hpp"

#include "kit/file_numbers.hpp"
#include "kit/file_words.hpp"
#include "kit/walk/write_back.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zvm_test {
namespace file_numbers_test {

TEST(zvm_file_numbers, an_address_past_five_bits_is_refused)
{
    struct row {
        wchar_t const* address;
        std::wstring error; // empty: let through, and it verifies
    } const rows[] = {
        {L"31", {}},
        {L"32", L"Значение поля \"Сетевой адрес\" (32) должно быть в диапазоне [0 .. 31]"},
        // Kept in a byte: -1 is 255.
        {L"-1", L"Значение поля \"Сетевой адрес\" (255) должно быть в диапазоне [0 .. 31]"},
    };
    for (auto const mode : {net_mode_definition::single, net_mode_definition::master}) {
        zvm2 const start = rich_config(mode);
        std::set<std::wstring> const base = page_walk::errors_of(start);
        for (row const& r : rows) {
            SCOPED_TRACE(platform::sys::wide_to_utf8(r.address));
            file_numbers::expect_opened(start, base, {{{{L"net"}, {L"address"}}, r.address}}, r.error);
        }
    }
}

// A word where a number, a flag or a choice belongs refuses the file; the message names the item and
// the field by its page's caption, the storage's words after them.
TEST(zvm_file_numbers, a_word_in_a_value_names_the_item_and_the_field_by_its_caption)
{
    file_words::row const rows[] = {
        {"conf_en", 0,
         "Общие настройки: ошибка открытия конфигурации. Поле \"Разрешить конфигурирование с передней панели\": "
         "ordik.conf_en=abc должно быть логическим"},
        {"self", 2,
         "Вход 3: ошибка открытия конфигурации. Поле \"Самоотключение от опроса\": ordik.inputs.input.self=abc "
         "должно быть логическим"},
        {"scale", 1,
         "Вход 1: ошибка открытия конфигурации. Поле \"Масштаб задержки\": ordik.inputs.input.del_off.scale=abc "
         "должно быть вещественным значением"},
        {"dsc", 0,
         "Внешний 1: ошибка открытия конфигурации. Поле \"Тип канала\": ordik.net_inputs.net_input.dsc=abc должно "
         "быть логическим"},
    };
    file_words::expect_each(rich_config(net_mode_definition::master), rows);
}

// A lamp's formula names an external channel by its kind; a file that turns the channel analog
// leaves the lamp's discrete term on it without a set point, which the record cannot keep. The
// record is written for a lamp out of use as well, so validation refuses the term either way.
TEST(zvm_file_numbers, a_lamp_term_the_record_cannot_keep_is_refused_in_use_or_not)
{
    zvm2 const start = rich_config(net_mode_definition::master);
    std::wstring const refused = L"Скобка 2: канал Внеш 6 без уставки не может храниться в контроллере";
    file_numbers::opened_case const cases[] = {
        {"the channel as it was, the lamp out of use", {{{{L"outputs"}, {L"lamp", 2}, {L"enabled"}}, L"0"}}, {}},
        {"the channel analog, the lamp in use", {{{{L"net_inputs"}, {L"net_input", 5}, {L"dsc"}}, L"0"}}, refused},
        {"the channel analog, the lamp out of use",
         {{{{L"outputs"}, {L"lamp", 2}, {L"enabled"}}, L"0"}, {{{L"net_inputs"}, {L"net_input", 5}, {L"dsc"}}, L"0"}},
         refused},
    };
    file_numbers::expect_each(start, cases);
}

} // namespace file_numbers_test
} // namespace zvm_test
