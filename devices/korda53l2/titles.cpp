// The tooltips of КОРДА-53.Л from firmware 3.00 that differ from the family's.
#include "korda53l2/profile.hpp"

namespace korda53l2 {

using kit::family53::page_title;

namespace {

// Three rows of the table below share this text, one for each panel with a lower alarm button:
// analog inputs, pulse inputs and calculated channels. Keeping it in one place means a change of
// wording or line break reaches all three. The rows copy only the pointer, which stays valid
// because a string literal lives as long as the program.
const wchar_t* const low_alarm = L"Определяет значение\n\rнижней аварийной уставки";

// Each row holds a selector for elements of the editor's page, the position of the match it is
// meant for, and the text. The three "inps" rows share one selector and differ only by positions
// 0, 1 and 2, while -1 covers all matches, as on the cyclogram's three flags. A null text means no
// tooltip. Selectors begin with the tab's name, because names such as "lim_butt" occur on several
// tabs. Adjacent literals join without a gap, so a line break in the source adds nothing to the
// tooltip: breaks come from the escapes, and a space between words must stand inside the quotes.
const page_title titles[] = {
    // Calculated channels: the time task has no loop flag, its block tells the loop instead.
    {"div[name='calcs'] [name='task_set']", -1,
     L"Определяет, будет ли выбранный расчетный\n\rканал после запуска вычисляться циклически\n\r(до прихода "
     L"сигнала останова)"},
    {"div[name='calcs'] [name='table_points_cnt']", -1,
     L"Отображает номера точек.\n\rОт 1 до значения поля «Активных точек»"},
    {"div[name='calcs'] [name='tbl_out']", -1, L"Отображает номера точек"},
    {"div[name='calcs'] [name='tbl_out_val']", -1, L"Задает продолжительности соответствующих отрезков времени"},
    // The scale panels: the first set point's line break.
    {"div[name='inputs'] [name='analog'] [name='lim_butt']", 0, low_alarm},
    {"div[name='inputs'] [name='pulse'] [name='lim_butt']", 0, low_alarm},
    {"div[name='calcs'] [name='lim_butt']", 0, low_alarm},
    // Inputs: the analog panel's texts, the forced indication's and the Modbus byte order's.
    {"div[name='inputs'] [name='type']", -1,
     L"Определяет вид канала. Доступен для\n\r редактирования только у универсальных каналов"},
    {"div[name='inputs'] [name='analog'] [name='calibr']", -1,
     L"Определяет тип и шкалу датчика,\n\r подключенного к каналу"},
    {"div[name='inputs'] [name='analog'] [name='break']", -1,
     L"Включает или выключает автоматическое определение \n\r Контроллером обрыва линии датчика "
     L"и\n\r недостоверного значения"},
    {"div[name='inputs'] [name='analog'] [name='m']", -1,
     L"Поправочный коэффициент m — см. формулу (1) в РЭ книга 3, часть 4"},
    {"div[name='inputs'] [name='analog'] [name='n']", -1,
     L"Поправочный коэффициент n — см. формулу (1) в РЭ книга 3, часть 4"},
    {"div[name='inputs'] [name='analog'] [name='square']", -1,
     L"Определяет, используется ли квадратичная шкала,\n\rесли используется, то коэффициент "
     L"масштабирования\n\rm будет равен нулю, а задается только поправка n,\n\rопределяемая по "
     L"формуле (2) в РЭ книга 3, часть 4.\n\r Доступен только для токовых и пневматических "
     L"каналов"},
    {"div[name='inputs'] [name='analog'] [name='filter']", -1,
     L"Определяет, будет ли усредняться значение\n\r входного канала. Если флаг снят,\n\r то "
     L"становится недоступным поле «Время» "},
    {"div[name='inputs'] [name='analog'] [name='filter_time']", -1,
     L"Задает время, в течение которого будет\n\r происходить усреднение значения"},
    {"div[name='inputs'] [name='analog'] [name='hyster']", -1,
     L"Определяет, будет ли использоваться стандартный \n\r или пользовательский гистерезис. "
     L"Если установлен, то\n\r в одноименное поле задается значение пользовательского\r\n "
     L"гистерезиса. Если снят, то гистерезис следующий: для \r\n температурных каналов — 1° С, "
     L"для токовых и\r\n пневматических — 1% от размера шкалы "},
    {"div[name='inputs'] [name='analog'] [name='hyster_value']", -1,
     L"Задает значение \n\r пользовательского гистерезиса"},
    {"div[name='inputs'] [name='analog'] [name='oversize_low']", -1,
     L"Задает «допуск» для нижнего предела\n\r шкалы — обеспечивают совместимость с новыми\n\r "
     L"датчиками. Доступно только для\n\r токовых каналов с градуировкой 4—20 мА.\n\r От 0 до "
     L"1,5 мА; шаг — 0,1 мА"},
    {"div[name='inputs'] [name='analog'] [name='oversize_high']", -1,
     L"Задает «допуск» для верхнего предела\n\r шкалы — обеспечивают совместимость с новыми\n\r "
     L"датчиками.\n\rДоступно только для токовых каналов с градуировкой 4—20 мА. \n\r"},
    {"div[name='inputs'] [name='alarm_type']", -1,
     L"Определяет, будет ли осуществляться\n\rавтоматический переход при срабатывании\n\rканала "
     L"в заданный тип интерфейсной\n\rгруппы. Номер группы задается в поле\n\r«Номер группы» "},
    {"div[name='inputs'] [name='modbus'] [name='byteorder']", -1,
     L"Задает порядок байт вещественного значения,\n\rотдаваемого MODBUS-устройством. Доступно "
     L"только\r\nдля типа данных «Вещественный». 0-1-2-3, 2-3-0-1,\r\n 1-0-3-2, 3-2-1-0"},
    // Modification: the own boards' line breaks.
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
    // Cyclogram: none on its three flags.
    {"div[name='cycle'] [name='settings'] button", -1, nullptr},
    // Network parameters: the default button's full stop, the table's line breaks, none on reset.
    {"div[name='net'] [name='default']", -1, L"Устанавливает значения сетевых\n\rпараметров по умолчанию."},
    {"div[name='net'] [name='list']", -1,
     L"Задает канал Контролера, который будет\n\rставиться в соответствие выбранному сетевому\n\rпараметру. Нет "
     L"или номера входных,\n\rрасчетных, дискретных выходных\n\rи\u00A0внешних каналов"},
    {"div[name='net'] [name='reset']", -1, nullptr},
    // Interface groups: the trend placement tells its limits.
    {"div[name='iface'] [name='off']", -1,
     L"Задает сдвиг трендов в группе по вертикали.\n\rЗначение не может быть больше чем выражение:\n\r100% за "
     L"вычетом  значения поля «Масштаб по вертикали»"},
    {"div[name='iface'] [name='sc']", -1,
     L"Задает масштаб отображения трендов в группе.\n\rЗначение не может быть больше чем выражение:\n\r100% за "
     L"вычетом значения поля «Сдвиг по вертикали»"},
    {"div[name='iface'] [name='period']", -1,
     L"Задает дискретность отображения трендов в\n\rгруппе. Значение не может быть меньше, чем\n\rмаксимальная "
     L"дискретность трендов в группе"},
    // General settings: no tooltips.
    {"div[name='general'] [title]", -1, nullptr},
};

} // namespace

// The profile in the header stores the address of this function rather than the table. That lets
// the profile be a compile-time constant wherever the header is included, while the rows stay
// private to this one translation unit and exist once. A change to a tooltip therefore touches no
// header. The signature must keep matching the declaration in the header, since the profile takes
// the function by that name.
std::span<page_title const> page_titles()
{
    // The span takes its length from the array, so a row can be added or removed without a count
    // to update. It only refers to the rows and does not own them; they have static storage, so
    // the span stays valid after the return and may be kept by the caller.
    return titles;
}

} // namespace korda53l2
