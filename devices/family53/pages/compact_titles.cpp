// The tooltips of the compact layout's pages that differ from the family's, page by page.
#include "family53/profile.hpp"

#include <array>

namespace kit::family53 {

namespace {

// Each row pairs a CSS selector with an index and a tooltip text. The index tells apart controls
// that one selector matches together: the three rows for the 'inps' widgets repeat the same
// selector and carry 0, 1 and 2, the third with its own wording, while rows that single out no
// match carry -1. A nullptr text stands for no tooltip. Selectors ending in [title] match just the
// elements that already have a title attribute, so one such row covers a whole page or block
// without naming its fields.
const page_title titles[] = {
    // Modification.
    {"div[name='params'] [name='inps'] widget", 0,
     L"Содержат виды и количество каналов\n\rсоответствующих собственных входных модулей"},
    {"div[name='params'] [name='inps'] widget", 1,
     L"Содержат виды и количество каналов\n\rсоответствующих собственных входных модулей"},
    {"div[name='params'] [name='inps'] widget", 2,
     L"Содержит вид и количество каналов\n\rсобственного входного или выходного модуля"},
    {"div[name='params'] [name='outs'] widget", -1,
     L"Содержат виды и количество каналов соответствующих\n\rсобственных выходных или входных модулей. "
     L"Значение\n\r«9б – 8 токовых активных входов» поля «ВЫХ 5» доступно\n\rтолько если в поле «ВХ2» выбрано "
     L"значение «0 – нет модуля»\n\r"},
    {"div[name='params'] [name='ext_k83'] widget", -1,
     L"Содержат виды и количество каналов соответствующих\n\rвходных модулей преобразователей КОРДА-83 или "
     L"автономных\n\rмодулей контроллера КОРДА-300"},
    // General settings: none at all.
    {"div[name='general'] [title]", -1, nullptr},
    // Outputs.
    {"div[name='outputs'] [name='is_invers']", -1,
     L"Определяет, является ли данный канал прямым\n\rили обратным: для прямого канала контакты реле/\n\r"
     L"симистора замыкаются, когда он включается, а для\n\rобратного — когда выключается"},
    {"div[name='outputs'] [name='stop']", -1, L"Определяет вид прерывания сигнала\n\rпри срабатывании канала"},
    {"div[name='outputs'] [name='is_algo1']", -1,
     L"Дает возможность программировать формулу\n\rсрабатывания с использованием алгоблоков.\n\rЕсли флаг "
     L"установлен, то недоступно поле\n\r «Вид формулы»"},
    {"div[name='outputs'] [name='is_algo2']", -1,
     L"Дает возможность программировать формулу\n\rотключения с использованием алгоблоков.\n\rЕсли флаг "
     L"установлен, то недоступно\n\rполе «Вид формулы»"},
    {"div[name='outputs'] [name='formula2']", -1, L"Отображает (и задает) формулу\n\rотключения канала"},
    {"div[name='outputs'] [name='fedit1']", -1,
     L"Открывает окно «Редактирование формулы выхода»\n\r(если снят флаг «Алгоблоки») или окно "
     L"«Редактирование\n\rалгоритма выхода» (если установлен флаг «Алгоблоки»)\n\r— позволяет задать "
     L"соответственно формулу или\n\rалгоритм срабатывания выходного канала"},
    {"div[name='outputs'] [name='fedit2']", -1,
     L"Открывает окно «Редактирование формулы выхода»\n\r(если снят флаг «Алгоблоки») или окно "
     L"«Редактирование\n\rалгоритма выхода» (если установлен флаг «Алгоблоки»)\n\r— позволяет задать "
     L"соответственно формулу или\n\rалгоритм отключения выходного канала"},
    // Regulators.
    {"div[name='regs'] [name='restore_auto']", -1, nullptr},
    {"div[name='regs'] [name='valve_ind']", -1, nullptr},
    {"div[name='regs'] [name='hand_prec']", -1, nullptr},
    {"div[name='regs'] [name='is_restr_task']", -1, nullptr},
    {"div[name='regs'] [name='min_task']", -1, nullptr},
    {"div[name='regs'] [name='max_task']", -1, nullptr},
    {"div[name='regs'] [name='ratio_chan']", -1, nullptr},
    {"div[name='regs'] [name='ratio_rev']", -1, nullptr},
    {"div[name='regs'] [name='ratio_dir_chan']", -1, nullptr},
    {"div[name='regs'] [name='ratio_hand_prec']", -1, nullptr},
    {"div[name='regs'] [name='ratio_is_restr_task']", -1, nullptr},
    {"div[name='regs'] [name='ratio_min_task']", -1, nullptr},
    {"div[name='regs'] [name='ratio_max_task']", -1, nullptr},
    {"div[name='regs'] [name='Umin']", -1,
     L"Задает ограничение на минимальное управляющее\n\rвоздействие. От 0 до 100%, Umin < Umax"},
    {"div[name='regs'] [name='Umax']", -1,
     L"Задает ограничение на минимальное управляющее\n\rвоздействие. От 0 до 100%, Umin < Umax"},
    {"div[name='regs'] [name='Tf']", -1, L"Задает время усреднения значения\n\rпеременной. От 0 до 25 c"},
    // Trends.
    {"div[name='trends'] [name='eu']", -1,
     L"Определяет единицу измерения тренда.\n\rЗадание дополнительных единиц измерения\n\rописано в разделе "
     L"Редактирование общих\n\rпараметров"},
    {"div[name='trends'] [name='chan']", -1,
     L"Задает номер канала Контроллера, по которому будет\n\rстроиться выбранный тренд. Если выбран "
     L"дискретный\n\rвходной канал, а также внешний канал типа «Дискретный»,\n\rто становятся недоступными поля "
     L"«Хранить», «Алгоритм\n\rзапоминания» и группа Пределы запоминания. Если выбран\n\rдискретный выходной "
     L"канал или внешний канал типа «Выход»,\n\rто становятся недоступными поля «Единица измерения»,\n\r"
     L"«Хранить», «Алгоритм запоминания» и группа Пределы запоминания.\n\rНомера входных, расчетных, "
     L"дискретных выходных и внешних\n\rканалов (последнее — только для исполнений щитового монтажа)"},
    {"div[name='trends'] [name='store']", -1,
     L"Дает возможность сохранять тренд постоянно или\n\rтолько при переходе значения канала, по "
     L"которому\n\rстроится тренд, в предаварийную или в аварийную\n\rзону"},
    // Interface groups: the placement sliders.
    {"div[name='iface'] [name='off']", -1,
     L"Задает сдвиг трендов в группе по вертикали.\n\rЗначение не может быть больше чем выражение:\n\r100% за "
     L"вычетом  значения поля «Масштаб по вертикали»"},
    {"div[name='iface'] [name='sc']", -1,
     L"Задает масштаб отображения трендов в группе.\n\rЗначение не может быть больше чем выражение:\n\r100% за "
     L"вычетом значения поля «Сдвиг по вертикали»"},
    {"div[name='iface'] [name='period']", -1,
     L"Задает дискретность отображения трендов в\n\rгруппе. Значение не может быть меньше, чем\n\rмаксимальная "
     L"дискретность трендов в группе"},
    // Cyclogram: none on the settings and the stage's fields; the stage's enabled box keeps its own.
    {"div[name='cycle'] [name='settings'] [title]", -1, nullptr},
    {"div[name='cycle'] .editor [name='arch']", -1, nullptr},
    {"div[name='cycle'] .editor [name='pos']", -1, nullptr},
    {"div[name='cycle'] .editor [name='timed']", -1, nullptr},
    {"div[name='cycle'] .editor [name='start']", -1, nullptr},
    {"div[name='cycle'] .editor [name='week_days'] [title]", -1, nullptr},
    {"div[name='cycle'] .editor [name='durable']", -1, nullptr},
    {"div[name='cycle'] .editor [name='length']", -1, nullptr},
    {"div[name='cycle'] .editor [name='next']", -1, nullptr},
    {"div[name='cycle'] .editor [name='jumps']", -1, nullptr},
    {"div[name='cycle'] .editor [name='map_num']", -1, nullptr},
    {"div[name='cycle'] .editor [name='map_chan']", -1, nullptr},
    {"div[name='cycle'] .editor [name='map_func']", -1, nullptr},
    {"div[name='cycle'] .editor [name='map']", -1, nullptr},
    {"div[name='cycle'] .editor [name='param_clear']", -1, nullptr},
    {"div[name='cycle'] .editor [name='stage_clear']", -1, nullptr},
    // Inputs.
    {"div[name='inputs'] [name='high']", -1, L"Задает верхнюю границу\n\rизменения значения датчика"},
    {"div[name='inputs'] [name='adc']", -1, nullptr},
    {"div[name='inputs'] [name='type']", -1,
     L"Определяет вид канала. Доступен для\n\r редактирования только у универсальных каналов"},
    {"div[name='inputs'] [name='calibr']", -1, L"Определяет тип и шкалу датчика,\n\r подключенного к каналу"},
    {"div[name='inputs'] [name='analog'] [name='filter_time']", -1,
     L"Задает время, в течение которого будет\n\r происходить усреднение значения"},
    {"div[name='inputs'] [name='hyster_value']", -1, L"Задает значение \n\r пользовательского гистерезиса"},
    {"div[name='inputs'] [name='break']", -1,
     L"Включает или выключает автоматическое определение \n\r Контроллером обрыва линии датчика и\n\r "
     L"недостоверного значения"},
    {"div[name='inputs'] [name='m']", -1, L"Поправочный коэффициент m — см. формулу (1) в РЭ книга 3, часть 10"},
    {"div[name='inputs'] [name='n']", -1, L"Поправочный коэффициент n — см. формулу (1) в РЭ книга 3, часть 10"},
    {"div[name='inputs'] [name='square']", -1,
     L"Определяет, используется ли квадратичная шкала,\n\rесли используется, то коэффициент масштабирования\n\r"
     L"m будет равен нулю, а задается только поправка n,\n\rопределяемая по формуле (2) в РЭ книга 3, часть 10.\n\r "
     L"Доступен только для токовых и пневматических каналов"},
    {"div[name='inputs'] [name='analog'] [name='filter']", -1,
     L"Определяет, будет ли усредняться значение\n\r входного канала. Если флаг снят,\n\r то становится "
     L"недоступным поле «Время» "},
    {"div[name='inputs'] [name='hyster']", -1,
     L"Определяет, будет ли использоваться стандартный \n\r или пользовательский гистерезис. Если установлен, "
     L"то\n\r в одноименное поле задается значение пользовательского\r\n гистерезиса. Если снят, то гистерезис "
     L"следующий: для \r\n температурных каналов — 1°\u00A0С, для токовых и\r\n пневматических — 1% от размера "
     L"шкалы "},
    {"div[name='inputs'] [name='oversize_low']", -1,
     L"Задает «допуск» для нижнего предела\n\r шкалы — обеспечивают совместимость с новыми\n\r датчиками. "
     L"Доступно только для\n\r токовых каналов с градуировкой 4—20 мА.\n\r От 0 до 1,5 мА; шаг — 0,1 мА"},
    {"div[name='inputs'] [name='oversize_high']", -1,
     L"Задает «допуск» для верхнего предела\n\r шкалы — обеспечивают совместимость с новыми\n\r датчиками.\n\r"
     L"Доступно только для токовых каналов с градуировкой 4—20 мА. \n\r"},
    // The channel panel.
    {"div[name='inputs'] [name='alarm_type']", -1,
     L"Определяет, будет ли осуществляться\n\rавтоматический переход при срабатывании\n\rканала в заданный тип "
     L"интерфейсной\n\rгруппы. Номер группы задается в поле\n\r«Номер группы» "},
    // The Modbus parameters of an input.
    {"div[name='inputs'] [name='net_type'][value='0']", -1,
     L"Определяет интерфейс связи с MODBUS\n\r -устройством. RS-495, Ethernet"},
    {"div[name='inputs'] [name='net_type'][value='1']", -1,
     L"Определяет интерфейс связи с MODBUS\n\r -устройством. RS-495, Ethernet."},
    {"div[name='inputs'] [name='net_addr']", -1,
     L"Определяет физический адрес MODBUS-устройства.\n\r Доступно только если в поле «Тип подключения»\n\r"
     L"выбрано значение «RS-485». От 1 до 255"},
    {"div[name='inputs'] [name='net_link']", -1,
     L"Определяет IP-адрес и сетевой номер IP-устройства в\n\r сети Ethernet (разъем LAN), заданные при "
     L"конфигурировании\n\r настроек связи. Доступно только если в поле\n\r«Тип подключения» выбрано значение "
     L"«Ethernet». 8 IP-адресов"},
    {"div[name='inputs'] [name='addr_space']", -1, L"Определяет функцию протокола MODBUS.\n\r0x1, 0x2"},
    {"div[name='inputs'] [name='addr']", -1, L"Задает адрес канала MODBUS-устройства.\n\rОт 0x0000 до 0xFFFF"},
    {"div[name='inputs'] [name='byteorder']", -1,
     L"Задает порядок байт вещественного значения,\n\r отдаваемого MODBUS-устройством. Доступно только\r\n для "
     L"типа данных «Вещественный». 0-1-2-3, 2-3-0-1,\r\n 1-0-3-2, 3-2-1-0"},
    {"div[name='inputs'] [name='data_type']", -1,
     L"Определяет тип данных канала MODBUS-устройства.\n\r Вещественный, Целый"},
    {"div[name='inputs'] [name='group_scan']", -1,
     L"Разрешает или запрещает групповой опрос\n\r каналов MODBUS-устройства. Установлен, снят."},
};

} // namespace

// Hands out the table as a view, without copying a row. The array and the string literals in it
// have static storage, so the span stays valid while the program runs, and the const element type
// keeps callers from editing the rows. The table itself sits in the unnamed namespace, which makes
// this function the way to reach it from other translation units. The selectors begin with the
// page's div name because field names are not unique to a page; a new row needs that prefix to
// stay on its own page.
std::span<page_title const> compact_page_titles()
{
    // The array converts to a span whose length comes from the array's type, so a row added to or
    // removed from the table needs no count changed here. Rows keep their written order in the
    // span. Should the table ever become a local or a temporary container, this return would leave
    // the caller with a dangling view.
    return titles;
}

} // namespace kit::family53
