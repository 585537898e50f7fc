// A word written into a configuration's file where a number, a flag or a choice belongs: the file
// is refused, and the message names the item and the field by its page label.
#include "helpers.hpp"

#include "kit/file_words.hpp"

#include <gtest/gtest.h>

namespace k53l2_test {
namespace file_words_test {

// Each row gives a key of the saved file, a number and the whole message expected when that key
// holds abc. The message names the item, then the field's label, then the key's full path with the
// bad value and the kind of value it must be.
TEST(k53l2_file_words, a_word_in_a_file_names_the_item_and_the_field_by_its_page_label)
{
    // The item named is not always the first of its kind: nz is reported for input 03.01, not
    // 01.01. It follows the page and not the place in the file: use_sntp lies under ordik.general,
    // yet is reported under the link settings. The row for light_level is the one that expects an
    // unsigned number; the others expect a logical value.
    file_words::row const rows[] = {
        {"arch", 0,
         "Вход 01.01: ошибка открытия конфигурации. Поле \"Отключение от архива\": "
         "ordik.inputs.module.input.arch=abc должно быть логическим"},
        {"self", 0,
         "Вход 01.01: ошибка открытия конфигурации. Поле \"Самоотключение от опроса\": "
         "ordik.inputs.module.input.alarm.self=abc должно быть логическим"},
        {"nz", 0,
         "Вход 03.01: ошибка открытия конфигурации. Поле \"Тип контактов\": ordik.inputs.module.input.nz=abc "
         "должно быть логическим"},
        {"invers", 0,
         "Выход W1.01: ошибка открытия конфигурации. Поле \"Инверсия\": ordik.outputs.module.output.invers=abc "
         "должно быть логическим"},
        {"inv", 0,
         "Внешний канал В1: ошибка открытия конфигурации. Поле \"Инверсия / Нормально замкнутный\": "
         "ordik.extern_chans.extern_chan.inv=abc должно быть логическим"},
        {"front", 0,
         "Таймер 1: ошибка открытия конфигурации. Поле \"Событие\": ordik.timers.timer.front=abc должно быть "
         "логическим"},
        {"timed", 0,
         "Стадия ОЖ: ошибка открытия конфигурации. Поле \"Запуск по времени\": ordik.cycle.stage.timed=abc "
         "должно быть логическим"},
        {"light_level", 0,
         "Общие настройки: ошибка открытия конфигурации. Поле \"Яркость\": ordik.general.light_level=abc "
         "должно быть целым значением без знака"},
        {"use_sntp", 0,
         "Настройки связи: ошибка открытия конфигурации. Поле \"Использовать sntp\": "
         "ordik.general.use_sntp=abc должно быть логическим"},
        {"large", 0,
         "Гр. сигнализации 1: ошибка открытия конфигурации. Поле \"Вид интерфейса\": "
         "ordik.ifaces.analog.group.large=abc должно быть логическим"},
    };
    // The rich configuration has the external channels, timers, stage and groups that the rows
    // name in use.
    file_words::expect_each(rich_config(::korda53l2::firmware::v3_03), rows);
}

} // namespace file_words_test
} // namespace k53l2_test
