// The tooltips of the lt layout's pages that differ from the family's, and those its controllers share.
#include "family53/profile.hpp"

#include <vector>

namespace kit::family53 {

namespace {

// What both controllers show alike: the calculated channels, the interface groups and the Modbus
// panel of the inputs.
const page_title common[] = {
    {"div[name='iface'] [name='trend_mode']", -1, nullptr},
    {"div[name='calcs'] [name='type']", -1,
     L"Определяет вид канала: задаваемый формулой,\n\rкусочно-линейной функцией или задающий таблицу"},
    {"div[name='calcs'] [name='init']", -1, L"Задает значение канала\n\rв начальный момент времени"},
    {"div[name='calcs'] [name='low']", -1,
     L"Задает нижнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax"},
    {"div[name='calcs'] [name='high']", -1,
     L"Задает верхнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax"},
    {"div[name='calcs'] [name='table_points_cnt']", -1,
     L"Отображает номера точек.\n\rОт 1 до значения поля «Активных точек»"},
    {"div[name='calcs'] [name='formula']", -1, L"Задаёт формулу канала"},
    {"div[name='calcs'] [name='xmin']", -1, L"Задает нижнюю границу области определения канала"},
    {"div[name='calcs'] [name='xmax']", -1, L"Задает верхнюю границу области определения канала"},
    {"div[name='calcs'] [name='tbl_out']", -1, L"Отображает номера точек"},
    {"div[name='calcs'] [name='tbl_out_val']", -1, L"Задает продолжительности соответствующих отрезков времени"},
    {"div[name='iface'] [name='pos']", -1, L"Задает наименование группы.\n\rДо 19 символов"},
    {"div[name='iface'] [name='off']", -1,
     L"Задает сдвиг трендов в группе по вертикали.\n\rЗначение не может быть больше чем выражение:\n\r100% за вычетом  "
     L"значения поля «Масштаб по вертикали»"},
    {"div[name='iface'] [name='sc']", -1,
     L"Задает масштаб отображения трендов в группе.\n\rЗначение не может быть больше чем выражение:\n\r100% за вычетом "
     L"значения поля «Сдвиг по вертикали»"},
    {"div[name='iface'] [name='period']", -1,
     L"Задает дискретность отображения трендов в\n\rгруппе. Значение не может быть меньше, чем\n\rмаксимальная "
     L"дискретность трендов в группе"},
    {"div[name='iface'] [name='bar_orient']", -1,
     L"Задает ориентацию барграфов и их\n\rмаксимальное количество в группе"},
    {"div[name='iface'] [name='analog_mode']", -1,
     L"Задает количество и размер элементов\n\rсигнализации в группе. Обычный, Увеличенный"},
    // The counts of trend and bar-graph groups in the list view.
    {"div[name='iface'] option[value='2000'] input[name='group_count']", -1,
     L"Задает максимальное количество трендов в группе"},
    {"div[name='iface'] option[value='3000'] input[name='group_count']", -1,
     L"Задает ориентацию барграфов и их\n\rмаксимальное количество в группе. Вертикальная 6,\n\rВертикальная 8, "
     L"Горизонтальная 12"},
    {"div[name='inputs'] [name='modbus'] [name='net_type']", -1,
     L"Определяет интерфейс связи с MODBUS\n\r-устройством. RS-495, Ethernet"},
    {"div[name='inputs'] [name='modbus'] [name='net_addr']", -1,
     L"Определяет физический адрес MODBUS-устройства.\n\rДоступно только если в поле «Тип подключения»\n\rвыбрано "
     L"значение «RS-485». От 1 до 255"},
    {"div[name='inputs'] [name='modbus'] [name='net_link']", -1,
     L"Определяет IP-адрес и сетевой номер IP-устройства в\n\rсети Ethernet (разъем LAN), заданные при "
     L"конфигурировании\n\rнастроек связи. Доступно только если в поле\n\r«Тип подключения» выбрано значение "
     L"«Ethernet». 8 IP-адресов"},
    {"div[name='inputs'] [name='modbus'] [name='addr_space']", -1, L"Определяет функцию протокола MODBUS.\n\r0x1, 0x2"},
    {"div[name='inputs'] [name='modbus'] [name='addr']", -1,
     L"Задает адрес канала MODBUS-устройства.\n\rОт 0x0000 до 0xFFFF"},
    {"div[name='inputs'] [name='modbus'] [name='data_type']", -1,
     L"Определяет тип данных канала MODBUS-устройства.\n\rВещественный, Целый"},
    {"div[name='inputs'] [name='modbus'] [name='group_scan']", -1,
     L"Разрешает или запрещает групповой опрос\n\rканалов MODBUS-устройства. Установлен, снят"},
};

// Rows pair a selector with a number and a text. The number is -1 except in the lim_butt rows,
// where it runs from 0 to 7 because one selector finds the buttons of both set point lists: 0 to 3
// belong to the first list and 4 to 7 to the second, so 5 carries the same text as 1, the lower
// warning set point. A row with nullptr instead of a text is not idle: it states that its element
// has no tooltip, while deleting the row would make this table say nothing about the element.
const page_title lt[] = {
    {"div[name='general'] [name='extra_units'] input", -1,
     L"Задают необходимые дополнительные единицы\n\rизмерения. Любой текст до шести символов"},
    {"div[name='general'] [name='shift_begin']", -1,
     L"Задает смещение времени начала смены на\n\rпредприятии относительно начала суток.\n\rОт –12:00 до +12:00 с "
     L"шагом 10 мин"},
    {"div[name='general'] [name='shift_duration']", -1, L"Задает продолжительность\n\rсмены на предприятии"},
    {"div[name='general'] [name='delays'] [name='on']", -1,
     L"Задают четыре пары задержек на\n\rвключение и отключение входных\n\rи расчетных каналов"},
    {"div[name='general'] [name='delays'] [name='off']", -1,
     L"Задают четыре пары задержек на\n\rвключение и отключение входных\n\rи расчетных каналов"},
    {"div[name='general'] [name='delays'] [name='on_scale']", -1, L"Задают масштаб изменения\n\rзначения задержек"},
    {"div[name='general'] [name='delays'] [name='off_scale']", -1, L"Задают масштаб изменения\n\rзначения задержек"},
    {"div[name='general'] [name='light_level']", -1, L"Задает яркость подсветки ЖКИ. От 0 до 15"},
    {"div[name='general'] [name='light_delay']", -1,
     L"Задает время автоматического снижения\n\rяркости подсветки ЖКИ с момента\n\rпоследнего нажатия какой-либо из "
     L"кнопок.\n\rОт 0 до 1275 с (21 мин 15 с), с шагом 5 с "},
    {"div[name='general'] [name='time_wrap']", -1,
     L"Включает или отключает переход на летнее\u00A0/\n\rзимнее время. (Переходы производились в\n\rпоследнее "
     L"воскресенье марта и октября в 3\n\rчаса ночи). Установлен, снят"},
    {"div[name='general'] [name='stat_recalc']", -1,
     L"Включает или отключает пересчет значений\n\rхозучетных параметров с достоверностью\n\rменее 100% на "
     L"стопроцентную достоверность"},
    {"div[name='general'] [name='thick_trends']", -1,
     L"Включает или отключает отображение\n\rтрендов толщиной в две точки "},
    {"div[name='general'] [name='real_measure']", -1,
     L"Дает возможность отображать барграфы,\n\rодиночные тренды или тренды\n\rс одинаковыми настройками в "
     L"реальных\n\rединицах измерения"},
    {"div[name='general'] [name='double_msch']", -1,
     L"Изменяет количество динамических элементов\n\rмнемосхемы с 50 до 100, уменьшая их общее\n\rколичество с 8 до 4"},
    {"div[name='general'] [name='set_contr_modif']", -1,
     L"Записывает в Контроллер типы собственных\n\rмодулей, которые были обнаружены при\n\rпоследнем включении "
     L"(инициализации) "},
    {"div[name='general'] [name='clear_archive']", -1,
     L"Удаляет все события из архива Контроллера,\n\rобнуляет счетчик моточасов, фиксирует\n\rданное событие в архиве"},
    {"div[name='general'] [name='clear_calc']", -1,
     L"Присваивает параметрам хозучета нулевые\n\rзначения, фиксирует данное событие в архиве"},
    // The scaled inputs: their statistics, range and the four set points of each list.
    {"div[name='inputs'] [name='stat']", -1,
     L"Определяет, будет ли вестись хозучетная статистика\n\rпо каналу: среднее или накопленное среднее значение.\n\r "
     L"Работает с датчиками, знаменатель скорости у\n\rкоторых секунды, минуты или часы. В противном случае\n\r "
     L"необходимо самостоятельно произвести пересчет"},
    {"div[name='inputs'] [name='low']", -1, L"Задает нижнюю границу\n\rизменения значения датчика"},
    {"div[name='inputs'] [name='high']", -1, L"Задает верхнюю границу\n\rизменения значения датчика"},
    {"div[name='inputs'] [name='lim_butt']", 0, L"Определяет значение нижней\n\rаварийной уставки"},
    {"div[name='inputs'] [name='lim_butt']", 1, L"Определяет значение нижней\n\rпредупредительной уставки"},
    {"div[name='inputs'] [name='lim_butt']", 2, L"Определяет значение верхней\n\rпредупредительной уставки"},
    {"div[name='inputs'] [name='lim_butt']", 3, L"Определяет значение верхней\n\rаварийной уставки"},
    {"div[name='inputs'] [name='lim_butt']", 4, L"Определяет значение нижней\n\rаварийной уставки"},
    {"div[name='inputs'] [name='lim_butt']", 5, L"Определяет значение нижней\n\rпредупредительной уставки"},
    {"div[name='inputs'] [name='lim_butt']", 6, L"Определяет значение верхней\n\rпредупредительной уставки"},
    {"div[name='inputs'] [name='lim_butt']", 7, L"Определяет значение верхней\n\rаварийной уставки"},
    {"div[name='inputs'] [name='type']", -1,
     L"Определяет вид канала. Доступен для\n\r редактирования только у универсальных каналов"},
    {"div[name='inputs'] [name='calibr']", -1, L"Определяет тип и шкалу датчика,\n\r подключенного к каналу"},
    {"div[name='inputs'] [name='adc_block']", -1, L"Определяет дискретность опроса канала"},
    {"div[name='inputs'] [name='break']", -1,
     L"Включает или выключает автоматическое определение \n\r Контроллером обрыва линии датчика и\n\r недостоверного "
     L"значения"},
    {"div[name='inputs'] [name='m']", -1, L"Поправочный коэффициент m — см. формулу (1) в РЭ книга 3, часть 6"},
    {"div[name='inputs'] [name='n']", -1, L"Поправочный коэффициент n — см. формулу (1) в РЭ книга 3, часть 6"},
    {"div[name='inputs'] [name='square']", -1,
     L"Определяет, используется ли квадратичная шкала,\n\rесли используется, то коэффициент масштабирования\n\rm будет "
     L"равен нулю, а задается только поправка n,\n\rопределяемая по формуле (2) в РЭ книга 3, часть 6.\n\r Доступен "
     L"только для токовых и пневматических каналов"},
    {"div[name='inputs'] [name='analog'] [name='filter']", -1,
     L"Определяет, будет ли усредняться значение\n\r входного канала. Если флаг снят,\n\r то становится недоступным "
     L"поле «Время» "},
    {"div[name='inputs'] [name='analog'] [name='filter_time']", -1,
     L"Задает время, в течение которого будет\n\r происходить усреднение значения"},
    {"div[name='inputs'] [name='hyster']", -1,
     L"Определяет, будет ли использоваться стандартный \n\r или пользовательский гистерезис. Если установлен, то\n\r в "
     L"одноименное поле задается значение пользовательского\r\n гистерезиса. Если снят, то гистерезис следующий: для "
     L"\r\n температурных каналов — 1°\u00A0С, для токовых и\r\n пневматических — 1% от размера шкалы "},
    {"div[name='inputs'] [name='hyster_value']", -1, L"Задает значение \n\r пользовательского гистерезиса"},
    {"div[name='inputs'] [name='oversize_low']", -1,
     L"Задает «допуск» для нижнего предела\n\r шкалы — обеспечивают совместимость с новыми\n\r датчиками. Доступно "
     L"только для\n\r токовых каналов с градуировкой 4—20 мА.\n\r От 0 до 1,5 мА; шаг — 0,1 мА"},
    {"div[name='inputs'] [name='oversize_high']", -1,
     L"Задает «допуск» для верхнего предела\n\r шкалы — обеспечивают совместимость с новыми\n\r датчиками.\n\rДоступно "
     L"только для токовых каналов с градуировкой 4—20 мА. \n\r"},
    {"div[name='inputs'] [name='modbus'] [name='byteorder']", -1,
     L"Задает порядок байт вещественного значения,\n\rотдаваемого MODBUS-устройством. Доступно только\r\nдля "
     L"типа данных «Вещественный». 0-1-2-3, 2-3-0-1,\r\n 1-0-3-2, 3-2-1-0"},
    // No tooltips of the modification and outputs pages, nor of the scheme's name and clear button.
    {"div[name='params'] #read_mod", -1, nullptr},
    {"div[name='params'] #ver_po", -1, nullptr},
    {"div[name='params'] [name='inps'] widget[type='select-dropdown']", -1, nullptr},
    {"div[name='params'] [name='outs'] widget[type='select-dropdown']", -1, nullptr},
    {"div[name='params'] [name='ext_k83'] widget[type='select-dropdown']", -1, nullptr},
    {"div[name='outputs'] [name='pos']", -1, nullptr},
    {"div[name='outputs'] [name='is_invers']", -1, nullptr},
    {"div[name='outputs'] [name='is_arch']", -1, nullptr},
    {"div[name='outputs'] [name='is_alarm']", -1, nullptr},
    {"div[name='outputs'] [name='alarm_type']", -1, nullptr},
    {"div[name='outputs'] [name='alarm_num']", -1, nullptr},
    {"div[name='outputs'] [name='on_val']", -1, nullptr},
    {"div[name='outputs'] [name='off_val']", -1, nullptr},
    {"div[name='outputs'] [name='on_sc']", -1, nullptr},
    {"div[name='outputs'] [name='off_sc']", -1, nullptr},
    {"div[name='outputs'] [name='signal']", -1, nullptr},
    {"div[name='outputs'] [name='stop']", -1, nullptr},
    {"div[name='outputs'] [name='is_confirm']", -1, nullptr},
    {"div[name='outputs'] [name='butt']", -1, nullptr},
    {"div[name='outputs'] [name='br_type1']", -1, nullptr},
    {"div[name='outputs'] [name='fedit1']", -1, nullptr},
    {"div[name='outputs'] [name='formula1']", -1, nullptr},
    {"div[name='outputs'] [name='is_algo1']", -1, nullptr},
    {"div[name='outputs'] [name='chan']", -1, nullptr},
    {"div[name='msch'] [name='pos']", -1, nullptr},
    {"div[name='msch'] [name='clear']", -1, nullptr},
};

} // namespace

// Builds the full list for one controller of the layout: the shared rows first, then the rows the
// caller passes. The order matters, since a later row wins over an earlier one for the same
// element; a controller can thus replace a shared text by repeating its selector in own, with the
// shared table left as it is. An empty own yields the shared rows alone. The result is a fresh
// vector for each call and belongs to the caller, who has to store it before handing out a span
// over it, as lt_page_titles does.
std::vector<page_title> lt_titles_with(std::span<page_title const> own)
{
    // Both ends come from the array itself, so a row added to the shared table or dropped from it
    // needs no count changed here. The rows are copied because the table is const and has to serve
    // later calls for other controllers too. As the table stands, its 26 rows take positions 0 to
    // 25 in the order they are written.
    std::vector<page_title> all(std::begin(common), std::end(common));
    // Appending at the end is what gives own the last word. Inserted at the beginning, the
    // caller's rows would come before the shared ones and lose to them on a repeated selector.
    // Nothing is merged or removed here: where both tables name one selector, both rows stay in
    // the list and their positions decide. At present lt repeats no selector of common, so its
    // list has no such pairs. The insertion may move the vector's storage, which does no harm, as
    // no pointer into it has been taken yet.
    all.insert(all.end(), own.begin(), own.end());
    // Returned by value, so the rows are moved or built in place in the caller's object and not
    // copied a second time. A span returned from here would view a local that ends with the call.
    return all;
}

// Gives the rows as a read-only view, with no copy made per call. The list behind it lives until
// the program ends, so a caller may keep the span and has nothing to free, and repeated calls view
// the same rows. With the tables as they stand the view holds 94 rows: positions 0 to 25 come from
// common and 26 to 93 from lt.
std::span<page_title const> lt_page_titles()
{
    // The static local is built on the first call and reused by later ones; C++ also guarantees
    // that two threads arriving together build it once. Should the allocation throw, the variable
    // counts as not initialised and the next call tries again. The array lt converts to the span
    // that lt_titles_with expects, length included, so no row count is written out here either.
    // Without static, the returned span would point at freed memory.
    static const std::vector<page_title> all = lt_titles_with(lt);
    // The vector converts to a span over its elements. The span stays valid because the vector is
    // const: nothing can append to it later and so move its rows to other storage.
    return all;
}

} // namespace kit::family53
