// The tooltips of КОРДА-53.ЛТ's pages: its own on the general page, the inputs' panels and the
// pages both controllers share; none on the modification and outputs pages nor on the scheme's name.
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace titles_test {

namespace {

// Checks the tooltips in two passes over one default device: first a window in which the test
// shows no page itself, then a driver opened on "iface". A field that is built only when its page
// is shown belongs in the second list, since the first pass does nothing to bring it up.
TEST(lt_titles, texts_of_this_controller)
{
    // The device comes first because locals are destroyed in reverse order, so it outlives both
    // the window and the page driver made from it.
    device_t d;
    editor_window w(d);
    expect_titles(
        w,
        {
            {"div[name='general'] [name='extra_units'] input", -1,
             L"Задают необходимые дополнительные единицы\n\rизмерения. Любой текст до шести символов"},
            {"div[name='general'] [name='delays'] [name='off']", 3,
             L"Задают четыре пары задержек на\n\rвключение и отключение входных\n\rи расчетных каналов"},
            {"div[name='general'] [name='light_delay']", -1,
             L"Задает время автоматического снижения\n\rяркости подсветки ЖКИ с момента\n\rпоследнего нажатия "
             L"какой-либо из кнопок.\n\rОт 0 до 1275 с (21 мин 15 с), с шагом 5 с "},
            {"div[name='general'] [name='time_wrap']", -1,
             L"Включает или отключает переход на летнее\u00A0/\n\rзимнее время. (Переходы производились в\n\rпоследнее "
             L"воскресенье марта и октября в 3\n\rчаса ночи). Установлен, снят"},
            {"div[name='general'] [name='double_msch']", -1,
             L"Изменяет количество динамических элементов\n\rмнемосхемы с 50 до 100, уменьшая их общее\n\rколичество с "
             L"8 до 4"},
            {"div[name='inputs'] [name='type']", -1,
             L"Определяет вид канала. Доступен для\n\r редактирования только у универсальных каналов"},
            {"div[name='inputs'] [name='stat']", 0,
             L"Определяет, будет ли вестись хозучетная статистика\n\rпо каналу: среднее или накопленное среднее "
             L"значение.\n\r Работает с датчиками, знаменатель скорости у\n\rкоторых секунды, минуты или часы. В "
             L"противном случае\n\r необходимо самостоятельно произвести пересчет"},
            {"div[name='inputs'] [name='lim_butt']", 3, L"Определяет значение верхней\n\rаварийной уставки"},
            {"div[name='inputs'] [name='modbus'] [name='byteorder']", -1,
             L"Задает порядок байт вещественного значения,\n\rотдаваемого MODBUS-устройством. Доступно "
             L"только\r\nдля типа данных «Вещественный». 0-1-2-3, 2-3-0-1,\r\n 1-0-3-2, 3-2-1-0"},
            {"div[name='calcs'] [name='low']", -1,
             L"Задает нижнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax"},
            {"div[name='iface'] [name='off']", -1,
             L"Задает сдвиг трендов в группе по вертикали.\n\rЗначение не может быть больше чем выражение:\n\r100% "
             L"за вычетом  значения поля «Масштаб по вертикали»"},
            {"div[name='network'] [name='links'] [name='addr']", -1,
             L"Определяют сетевые номера подчиненных\n\rконтроллеров. От 1 до 255"},
            {"div[name='outputs'] [name='pos']", -1, nullptr},
            {"div[name='outputs'] [name='fedit1']", -1, nullptr},
            {"div[name='outputs'] [name='is_invers']", -1, nullptr},
            {"div[name='params'] #read_mod", -1, nullptr},
            {"div[name='params'] [name='outs'] widget[type='select-dropdown']", -1, nullptr},
            {"div[name='msch'] [name='pos']", -1, nullptr},
            {"div[name='msch'] [name='clear']", -1, nullptr},
        });
    // The group counts of the list view, built once the page is shown.
    page_driver p(d, "iface");
    // The same input name, group_count, occurs under several options, so the selector needs the
    // option's value to tell them apart. Under 2000 the text speaks of trends and under 3000 of
    // bar graphs, while under 4000 the field must have no tooltip.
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
