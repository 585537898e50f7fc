#include "profile.hpp"
#include "korda_mt_lt/kit_names.hpp"

#include "family46/pages/page_profile.hpp"

namespace korda_mt_lt {

namespace {

// The smaller pages on the pneumatic board, without the discrete module, the intrinsic safety, the
// alarm channels and the discrete emulation of current inputs.
constexpr std::string_view blocks[] = {"network_devices",   "pneumatic_board", "confirm_flag", "ext_stat",
                                       "scheme_value_edit", "input_stat",      "coeff_dialog"};

constexpr family46::page_profile pages_row()
{
    family46::page_profile p = family46::small_pages;
    p.blocks = blocks;
    p.shows_tolerances = false;
    p.ack_net_title =
        L"Дает возможность по протоколу КОРБАС через\n\rразъем ШИНА кви\u00ADтировать все "
        L"подчиненные\n\rконтроллеры с передней панели Контроллера.\n\rПоле активно, если выбран "
        L"протокол нижнего\n\rуровня КОРБАС. Установлен, снят";
    p.sntp = {.threshold = v1_0, .at = false};
    p.calc_kind_title =
        L"Определяет вид канала: задаваемый формулой,\n\rкусочно-линейной функцией или задающий таблицу";
    p.discrete_titles.limit = L"Определяет вид сигнализации при срабатывании канала";
    p.discrete_titles.tumbler =
        L"Определяет, будет ли работать выбранная пользовательская кнопка с фиксацией нажатия или нет";
    return p;
}

} // namespace

family46::page_profile const pages = pages_row();

} // namespace korda_mt_lt
