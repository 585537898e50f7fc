#include "profile.hpp"

#include "family46/pages/page_profile.hpp"

namespace korda46vt {

namespace {

// No regulator block: its two causes and that of the screen action go.
constexpr std::string_view command_causes[] = {"next_cmd",     "cs_chan",    "inp_ev_num",  "lim_val",
                                               "inp_val_chan", "scr_ev_num", "cycl_ev_num", "out_ev_num"};

constexpr std::string_view blocks[] = {"network_devices", "commands",          "cyclogram",    "mem_block",
                                       "dsc_emulation",   "off_formula",       "confirm_flag", "ext_stat",
                                       "input_values",    "scheme_value_edit", "input_stat",   "coeff_dialog"};

} // namespace

kit::family46::page_profile const pages{
    .tabs = editor_tabs,
    .clear_stat_ms = 10000,
    .board_gates_inputs_tab = false,
    .ext_module_any_board = true,
    .command_causes = command_causes,
    .blocks = blocks,
    .converts_formula_kind = true,
    .calc_kind_title =
        L"Определяет вид канала: за\u00ADдаваемый формулой,\n\rку"
        L"\u00ADсоч\u00ADно-линейной функцией или задающий таблицу",
    // SNTP travels in the long general block, from 1.02.
    .sntp = {.threshold = v1_1, .at = false},
    .discrete_titles =
        {
            .delay_on = L"Задает длительность задержки включения\n\rканала. "
                        L"Задание задержек описано в разделе\n\rРедак\u00AD"
                        L"тирование общих параметров",
            .delay_off = L"Задает длительность задержки отключения\n\rканала. "
                         L"Задание задержек описано в разделе\n\rРедак\u00AD"
                         L"тирование общих параметров",
            .self = kit::family46::discrete_self_title,
        },
    .msch_page = {.offers_no_list_type = false, .pasted_element = 0},
};

} // namespace korda46vt
