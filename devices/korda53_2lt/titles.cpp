// The tooltips of КОРДА-53.2ЛТ's pages that differ from the family's: those the lt layout's
// controllers share and its own.
#include "korda53_2lt/profile.hpp"

#include <vector>

namespace korda53_2lt {

using kit::family53::page_title;

namespace {

const page_title own[] = {
    // No tooltips of the general page and of the discrete inputs.
    {"div[name='general'] [name='extra_units'] input", -1, nullptr},
    {"div[name='general'] [name='shift_begin']", -1, nullptr},
    {"div[name='general'] [name='shift_duration']", -1, nullptr},
    {"div[name='general'] [name='delays'] [name='on']", -1, nullptr},
    {"div[name='general'] [name='delays'] [name='off']", -1, nullptr},
    {"div[name='general'] [name='delays'] [name='on_scale']", -1, nullptr},
    {"div[name='general'] [name='delays'] [name='off_scale']", -1, nullptr},
    {"div[name='general'] [name='light_level']", -1, nullptr},
    {"div[name='general'] [name='light_delay']", -1, nullptr},
    {"div[name='general'] [name='time_wrap']", -1, nullptr},
    {"div[name='general'] [name='stat_recalc']", -1, nullptr},
    {"div[name='general'] [name='thick_trends']", -1, nullptr},
    {"div[name='general'] [name='real_measure']", -1, nullptr},
    {"div[name='general'] [name='double_msch']", -1, nullptr},
    {"div[name='general'] [name='set_contr_modif']", -1, nullptr},
    {"div[name='general'] [name='clear_archive']", -1, nullptr},
    {"div[name='general'] [name='clear_calc']", -1, nullptr},
    {"div[name='inputs'] [name='discr'] [name='type']", -1, nullptr},
    {"div[name='inputs'] [name='discr'] [name='nz']", -1, nullptr},
    {"div[name='inputs'] [name='discr'] [name='limit']", -1, nullptr},
    {"div[name='inputs'] [name='discr'] [name='limit_val']", -1, nullptr},
    {"div[name='inputs'] [name='discr'] [name='moto']", -1, nullptr},
    {"div[name='inputs'] [name='discr'] [name='butt']", -1, nullptr},
    {"div[name='inputs'] [name='discr'] [name='dsc']", -1, nullptr},
    {"div[name='inputs'] [name='discr'] [name='alarm_field']", -1, nullptr},
    {"div[name='inputs'] [name='discr'] [name='eu']", -1, nullptr},
    {"div[name='inputs'] [name='type']", -1,
     L"Определяет вид канала. Доступен для\n\rредактирования только у универсальных каналов"},
    {"div[name='inputs'] [name='calibr']", -1, L"Определяет тип и шкалу датчика,\n\rподключенного к каналу"},
    {"div[name='inputs'] [name='adc_block']", -1, L"Определяет дискретность опроса канала"},
    {"div[name='inputs'] [name='break']", -1,
     L"Включает или выключает автоматическое\n\rопределение Контроллером обрыва линии\n\rдатчика и недостоверного "
     L"значения"},
    {"div[name='inputs'] [name='m']", -1, L"Поправочный коэффициент m — см. формулу (1) в РЭ книга 3, часть 6"},
    {"div[name='inputs'] [name='n']", -1, L"Поправочный коэффициент n — см. формулу (1) в РЭ книга 3, часть 6"},
    {"div[name='inputs'] [name='square']", -1,
     L"Определяет, используется ли квадратичная шкала,\n\rесли используется, то коэффициент масштабирования\n\rm будет "
     L"равен нулю, а задается только поправка n,\n\rопределяемая по формуле (2) в РЭ книга 3, часть 6.\n\r Доступен "
     L"только для токовых и пневматических каналов"},
    {"div[name='inputs'] [name='analog'] [name='filter']", -1,
     L"Определяет, будет ли усредняться значение\n\rвходного канала. Если флаг снят, то\n\rстановится недоступным поле "
     L"«Время»"},
    {"div[name='inputs'] [name='analog'] [name='filter_time']", -1,
     L"Задает время, в течение которого будет\n\rпроисходить усреднение значения"},
    {"div[name='inputs'] [name='hyster']", -1,
     L"Определяет, будет ли использоваться стандартный или\n\rпользовательский гистерезис. Если установлен, то "
     L"в\n\rодноименное поле задается значение пользовательского\r\nгистерезиса. Если снят, то гистерезис следующий: "
     L"для \r\nтемпературных каналов — 1°\u00A0С, для токовых и\r\nпневматических — 1% от размера шкалы"},
    {"div[name='inputs'] [name='hyster_value']", -1, L"Задает значение \n\rпользовательского гистерезиса"},
    {"div[name='inputs'] [name='oversize_low']", -1,
     L"Задает «допуск» для нижнего предела\n\rшкалы — обеспечивают совместимость с новыми\n\rдатчиками. Доступно "
     L"только для\n\rтоковых каналов с градуировкой 4—20 мА.\n\rОт 0 до 1,5 мА; шаг — 0,1 мА"},
    {"div[name='inputs'] [name='oversize_high']", -1,
     L"Задает «допуск» для верхнего предела\n\r шкалы — обеспечивают совместимость с новыми\n\rдатчиками.\n\rДоступно "
     L"только для токовых каналов с градуировкой 4—20 мА."},
    {"div[name='inputs'] [name='modbus'] [name='byteorder']", -1,
     L"Задает порядок байт вещественного значения,\n\rотдаваемого MODBUS-устройством. Доступно только\r\n для "
     L"типа данных «Вещественный». 0-1-2-3, 2-3-0-1,\r\n 1-0-3-2, 3-2-1-0"},
    {"div[name='outputs'] [name='pos']", -1, L"Задает наименование канала. До 9 символов"},
    {"div[name='outputs'] [name='is_invers']", -1,
     L"Определяет, является ли данный канал прямым\n\rили обратным: для прямого канала контакты реле/\n\rсимистора "
     L"замыкаются, когда он включается, а для\n\rобратного\u00A0— когда выключается"},
    {"div[name='outputs'] [name='is_arch']", -1,
     L"Включает или отключает занесение в\n\rархив событий, произошедших по каналу"},
    {"div[name='outputs'] [name='is_alarm']", -1,
     L"Определяет, отключена ли сигнализация при\n\rсрабатывании канала.\u00A0При установленном флаге\n\rстановятся "
     L"недоступными поля «Принудительная\n\rиндикация» и «Номер группы»"},
    {"div[name='outputs'] [name='alarm_type']", -1,
     L"Определяет, будет ли осуществляться автоматический\n\rпереход при срабатывании канала в заданный "
     L"тип\n\rинтерфейсной группы. Номер группы задается в поле\n\r«Номер группы»"},
    {"div[name='outputs'] [name='alarm_num']", -1,
     L"Задает номер интерфейсной группы,\n\rв которую будет осуществляться\n\rавтоматический переход при "
     L"срабатывании\n\rканала. Тип интерфейсной группы\n\rзадается в поле «Принудительная индикация»"},
    {"div[name='outputs'] [name='on_val']", -1, L"Определяет время задержки\n\rсрабатывания канала"},
    {"div[name='outputs'] [name='off_val']", -1,
     L"Определяет время, через которое\n\rканал будет принудительно отключен"},
    {"div[name='outputs'] [name='on_sc']", -1, L"Задает шаг изменения\n\rзадержки срабатывания"},
    {"div[name='outputs'] [name='off_sc']", -1, L"Задает шаг изменения времени\n\rпринудительного отключения"},
    {"div[name='outputs'] [name='signal']", -1, L"Определяет тип сигнала"},
    {"div[name='outputs'] [name='stop']", -1, L"Определяет вид прерывания сигнала\n\rпри срабатывании канала"},
    {"div[name='outputs'] [name='is_confirm']", -1,
     L"Дает возможность переводить световой\n\rсигнал в постоянное горение первым\n\rнажатием внешней кнопки "
     L"квитирования"},
    {"div[name='outputs'] [name='butt']", -1,
     L"Предполагает соединение канала с внешним\n\rтабло, имеющим аналогичный номер"},
    {"div[name='outputs'] [name='br_type1']", -1, L"Задает вид формулы срабатывания канала"},
    {"div[name='outputs'] [name='fedit1']", -1,
     L"Открывает окно редактирования формулы\n\rвыхода (или алгоритма выхода, если\n\rустановлен флаг «Алгоблоки») для "
     L"задания\n\rформулы срабатывания канала"},
    {"div[name='outputs'] [name='is_algo1']", -1,
     L"Дает возможность программировать формулу\n\rсрабатывания с использованием алгоблоков.\n\rЕсли флаг "
     L"установлен, то недоступно поле\n\r «Вид формулы»"},
    {"div[name='outputs'] [name='formula1']", -1, L"Отображает (и задает) формулу\n\rсрабатывания канала"},
    {"div[name='outputs'] [name='chan']", -1, nullptr},
    {"div[name='params'] #read_mod", -1, L"Извлекает модификацию из\u00A0Контроллера"},
    {"div[name='params'] #ver_po", -1, L"Версия ПО Контроллера.\n\rЦифры в формате «Х.ХХ»"},
    {"div[name='params'] [name='inps'] widget[type='select-dropdown']", 0,
     L"Содержат виды и количество каналов\n\rсоответствующих собственных входных модулей"},
    {"div[name='params'] [name='inps'] widget[type='select-dropdown']", 1,
     L"Содержат виды и количество каналов\n\rсоответствующих собственных входных модулей"},
    {"div[name='params'] [name='inps'] widget[type='select-dropdown']", 2,
     L"Содержит вид и\u00A0количество каналов\n\rсобственного входного или выходного модуля"},
    {"div[name='params'] [name='outs'] widget[type='select-dropdown']", -1,
     L"Содержат виды и количество каналов соответствующих\n\rсобственных выходных или входных модулей. "
     L"Значение\n\r«9б – 8 токовых активных входов» поля «ВЫХ 5» доступно\n\rтолько если в поле «ВХ2» выбрано "
     L"значение «0 – нет модуля»\n\r"},
    {"div[name='params'] [name='ext_k83'] widget[type='select-dropdown']", -1,
     L"Содержат виды и количество каналов соответствующих\n\rвходных модулей преобразователей КОРДА-83 или "
     L"автономных\n\rмодулей контроллера КОРДА-300"},
    {"div[name='msch'] [name='pos']", -1, L"Задает наименование мнемосхемы.\n\r До 19 символов"},
    {"div[name='msch'] [name='clear']", -1, nullptr},
};

} // namespace

std::span<page_title const> page_titles()
{
    static const std::vector<page_title> all = kit::family53::lt_titles_with(own);
    return all;
}

} // namespace korda53_2lt
