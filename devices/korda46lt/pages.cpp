#include "profile.hpp"

#include "family46/pages/page_profile.hpp"

namespace korda46lt {

namespace {

// One trigger per output: no switch-off formula.
constexpr std::string_view blocks[] = {"network_devices", "discrete_module", "intrinsic_safety", "dsc_emulation",
                                       "alarm_chans",     "confirm_flag",    "ext_stat",         "scheme_value_edit",
                                       "input_stat",      "coeff_dialog"};

constexpr family46::page_profile pages_row()
{
    family46::page_profile p = family46::small_pages;
    p.blocks = blocks;
    p.calc_kind_title = family46::calc_kind_title;
    p.sntp = {.threshold = v1_1, .at = false};
    p.discrete_titles.limit =
        L"Определяет вид сигнализации при срабатывании пользовательской кнопки:\n\rLL — нижняя аварийная "
        L"уставка;\n\rL — нижняя предупредительная уставка;\n\rH — верхняя предупредительная "
        L"уставка;\n\rHH — верхняя аварийная уставка. Значение\n\rнастройки влияет только на тип "
        L"сигнализации\n\rвыбранного канала — предупредительный\n\rили аварийный";
    p.discrete_titles.tumbler =
        L"Определяет, будет ли работать выбранная\n\rпользовательская кнопка с фиксацией нажатия или нет";
    p.scheme_chan_title = L"Ставит в соответствие канал\n\rКонтроллера элементу мнемосхемы";
    return p;
}

} // namespace

family46::page_profile const pages = pages_row();

} // namespace korda46lt
