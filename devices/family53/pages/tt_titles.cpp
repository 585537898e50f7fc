// The tooltips of the compact layout from firmware 3.00 that differ from those of the compact layout.
#include "family53/profile.hpp"

#include <vector>

namespace kit::family53 {

namespace {

const wchar_t* const delays_title =
    L"Задают четыре пары задержек на\n\rвключение и отключение входных\n\rи расчетных каналов";

const page_title own[] = {
    // General settings.
    {"div[name='general'] [name='extra_units'] input", -1,
     L"Задают необходимые дополнительные единицы\n\rизмерения. Любой текст до шести символов"},
    {"div[name='general'] [name='delays'] [name='on']", -1, delays_title},
    {"div[name='general'] [name='delays'] [name='off']", -1, delays_title},
    {"div[name='general'] [name='delays'] [name='on_scale']", -1, L"Задают масштаб изменения\n\rзначения задержек"},
    {"div[name='general'] [name='delays'] [name='off_scale']", -1, L"Задают масштаб изменения\n\rзначения задержек"},
    {"div[name='general'] [name='light_level']", -1, L"Задает яркость подсветки ЖКИ. От 0 до 15"},
    {"div[name='general'] [name='light_delay']", -1,
     L"Задает время автоматического снижения\n\rяркости подсветки ЖКИ с момента\n\rпоследнего нажатия какой-либо из "
     L"кнопок.\n\rОт 0 до 1275 с (21 мин 15 с), с шагом 5 с "},
    {"div[name='general'] [name='time_wrap']", -1,
     L"Включает или отключает переход на летнее /\n\rзимнее время. (Переходы производились в\n\rпоследнее "
     L"воскресенье марта и октября в 3\n\rчаса ночи). Установлен, снят"},
    {"div[name='general'] [name='reg_setup']", -1,
     L"Определяет можно ли изменять настройки\n\rрегуляторов в рабочих режимах и использовать\n\rфункцию "
     L"самонастройки коэффициентов"},
    {"div[name='general'] [name='thick_trends']", -1,
     L"Включает или отключает отображение\n\rтрендов толщиной в две точки"},
    {"div[name='general'] [name='real_measure']", -1,
     L"Дает возможность отображать барграфы,\n\rодиночные тренды или тренды\n\rс одинаковыми настройками в "
     L"реальных\n\rединицах измерения"},
    {"div[name='general'] [name='double_msch']", -1,
     L"Изменяет количество динамических элементов\n\rмнемосхемы с 50 до 100, уменьшая их общее\n\rколичество с 8 "
     L"до 4"},
    {"div[name='general'] [name='set_contr_modif']", -1,
     L"Записывает в Контроллер типы собственных\n\rмодулей, которые были обнаружены при\n\rпоследнем включении "
     L"(инициализации)"},
    {"div[name='general'] [name='clear_archive']", -1,
     L"Удаляет все события из архива Контроллера,\n\rобнуляет счетчик моточасов, фиксирует\n\rданное событие в "
     L"архиве"},
    // Inputs: none on the Modbus fields; the analog input's own texts.
    {"div[name='inputs'] [name='modbus'] [name='net_type']", -1, nullptr},
    {"div[name='inputs'] [name='modbus'] [name='net_addr']", -1, nullptr},
    {"div[name='inputs'] [name='modbus'] [name='net_link']", -1, nullptr},
    {"div[name='inputs'] [name='modbus'] [name='addr_space']", -1, nullptr},
    {"div[name='inputs'] [name='modbus'] [name='addr']", -1, nullptr},
    {"div[name='inputs'] [name='modbus'] [name='group_scan']", -1, nullptr},
    {"div[name='inputs'] [name='modbus'] [name='byteorder']", -1, nullptr},
    {"div[name='inputs'] [name='modbus'] [name='data_type']", -1, nullptr},
    {"div[name='inputs'] [name='type']", -1,
     L"Определяет вид канала. Доступен для\n\rредактирования только у универсальных каналов"},
    {"div[name='inputs'] [name='analog'] [name='calibr']", -1,
     L"Определяет тип и шкалу датчика,\n\rподключенного к каналу"},
    {"div[name='inputs'] [name='analog'] [name='break']", -1,
     L"Включает или выключает автоматическое определение \n\rКонтроллером обрыва линии датчика и\n\rнедостоверного "
     L"значения"},
    {"div[name='inputs'] [name='analog'] [name='filter']", -1,
     L"Определяет, будет ли усредняться значение\n\rвходного канала. Если флаг снят,\n\rто становится недоступным "
     L"поле «Время» "},
    {"div[name='inputs'] [name='analog'] [name='filter_time']", -1,
     L"Задает время, в течение которого будет\n\rпроисходить усреднение значения"},
    {"div[name='inputs'] [name='analog'] [name='hyster']", -1,
     L"Определяет, будет ли использоваться стандартный\n\rили пользовательский гистерезис. Если установлен, "
     L"то\n\r в одноименное поле задается значение пользовательского\r\nгистерезиса. Если снят, то гистерезис "
     L"следующий: для\n\rтемпературных каналов — 1° С, для токовых и\n\rпневматических — 1% от размера шкалы"},
    {"div[name='inputs'] [name='analog'] [name='hyster_value']", -1,
     L"Задает значение\n\rпользовательского гистерезиса"},
    {"div[name='inputs'] [name='analog'] [name='oversize_low']", -1,
     L"Задает «допуск» для нижнего предела\n\rшкалы — обеспечивают совместимость с новыми\n\r датчиками. Доступно "
     L"только для\n\rтоковых каналов с градуировкой 4—20 мА.\n\rОт 0 до 1,5 мА; шаг — 0,1 мА"},
    {"div[name='inputs'] [name='analog'] [name='oversize_high']", -1,
     L"Задает «допуск» для верхнего предела\n\rшкалы — обеспечивают совместимость с новыми\n\r "
     L"датчиками.\n\rДоступно только для токовых каналов с градуировкой 4—20 мА. \n\r"},
    // Trends: none on the fields.
    {"div[name='trends'] [name='max_trends']", -1, nullptr},
    {"div[name='trends'] [name='pos']", -1, nullptr},
    {"div[name='trends'] [name='eu']", -1, nullptr},
    {"div[name='trends'] [name='chan']", -1, nullptr},
    {"div[name='trends'] [name='period']", -1, nullptr},
    {"div[name='trends'] [name='length']", -1, nullptr},
    {"div[name='trends'] [name='store']", -1, nullptr},
    {"div[name='trends'] [name='sample']", -1, nullptr},
    {"div[name='trends'] [name='low']", -1, nullptr},
    {"div[name='trends'] [name='high']", -1, nullptr},
    {"div[name='trends'] [name='copy_settings']", -1, nullptr},
};

} // namespace

std::span<page_title const> tt_page_titles()
{
    // Later entries win over earlier ones for the same element.
    static const std::vector<page_title> all = [] {
        const std::span<page_title const> compact = compact_page_titles();
        std::vector<page_title> v(compact.begin(), compact.end());
        v.insert(v.end(), std::begin(own), std::end(own));
        return v;
    }();
    return all;
}

} // namespace kit::family53
