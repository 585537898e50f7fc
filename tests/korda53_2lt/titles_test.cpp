// The tooltips of КОРДА-53.2ЛТ's pages: none on the general page and the discrete inputs; its own
// on the outputs and modification pages, the analog inputs and the scheme's name.
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace titles_test {

namespace {

// Opens a new document and compares tooltips through CSS selectors, each row giving a selector, an
// index and a text. A nullptr row says the field has no tooltip, which pins the absence as firmly
// as a text pins its words: a tooltip added to light_delay or to the scheme's clear button is a
// failure here.
TEST(lt_titles, texts_of_this_controller)
{
    // A default document, with no channel set up beforehand. The window here and the page driver
    // further down both open on it.
    device_t d;
    // One window serves the whole first table, so each selector starts with the div of its page.
    // Names repeat between pages: [name='pos'] is on the outputs page and on the scheme page, with
    // different texts.
    editor_window w(d);
    expect_titles(
        w, {
               {"div[name='general'] [name='extra_units'] input", -1, nullptr},
               {"div[name='general'] [name='delays'] [name='on_scale']", -1, nullptr},
               {"div[name='general'] [name='light_delay']", -1, nullptr},
               {"div[name='general'] [name='clear_archive']", -1, nullptr},
               {"div[name='inputs'] [name='discr'] [name='nz']", -1, nullptr},
               {"div[name='inputs'] [name='discr'] [name='moto']", -1, nullptr},
               {"div[name='inputs'] [name='type']", -1,
                L"Определяет вид канала. Доступен для\n\rредактирования только у универсальных каналов"},
               {"div[name='inputs'] [name='hyster_value']", -1, L"Задает значение \n\rпользовательского гистерезиса"},
               {"div[name='inputs'] [name='modbus'] [name='byteorder']", -1,
                L"Задает порядок байт вещественного значения,\n\rотдаваемого MODBUS-устройством. Доступно "
                L"только\r\n для типа данных «Вещественный». 0-1-2-3, 2-3-0-1,\r\n 1-0-3-2, 3-2-1-0"},
               {"div[name='outputs'] [name='pos']", -1, L"Задает наименование канала. До 9 символов"},
               {"div[name='outputs'] [name='is_invers']", -1,
                L"Определяет, является ли данный канал прямым\n\rили обратным: для прямого канала контакты "
                L"реле/\n\rсимистора "
                L"замыкаются, когда он включается, а для\n\rобратного\u00A0— когда выключается"},
               {"div[name='outputs'] [name='br_type1']", -1, L"Задает вид формулы срабатывания канала"},
               {"div[name='params'] #read_mod", -1, L"Извлекает модификацию из\u00A0Контроллера"},
               {"div[name='params'] [name='inps'] widget[type='select-dropdown']", 1,
                L"Содержат виды и количество каналов\n\rсоответствующих собственных входных модулей"},
               {"div[name='params'] [name='ext_k83'] widget[type='select-dropdown']", -1,
                L"Содержат виды и количество каналов соответствующих\n\rвходных модулей преобразователей КОРДА-83 или "
                L"автономных\n\rмодулей контроллера КОРДА-300"},
               {"div[name='calcs'] [name='tbl_out_val']", -1,
                L"Задает продолжительности соответствующих отрезков времени"},
               {"div[name='iface'] [name='bar_orient']", -1,
                L"Задает ориентацию барграфов и их\n\rмаксимальное количество в группе"},
               {"div[name='msch'] [name='pos']", -1, L"Задает наименование мнемосхемы.\n\r До 19 символов"},
               {"div[name='msch'] [name='clear']", -1, nullptr},
           });
    // The group counts of the list view, built once the page is shown.
    page_driver p(d, "iface");
    // The lists share the field name group_count, so the selector goes through the option's value
    // to tell them apart: 2000 and 3000 have a text of their own, 4000 has none.
    expect_titles(
        p.w,
        {
            {"div[name='iface'] option[value='2000'] input[name='group_count']", -1,
             L"Задает максимальное количество трендов в группе"},
            {"div[name='iface'] option[value='3000'] input[name='group_count']", -1,
             L"Задает ориентацию барграфов и их\n\rмаксимальное количество в группе. Вертикальная 6,\n\rВертикальная "
             L"8, Горизонтальная 12"},
            {"div[name='iface'] option[value='4000'] input[name='group_count']", -1, nullptr},
        });
}

} // namespace

} // namespace titles_test
} // namespace lt_test
