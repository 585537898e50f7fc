#include "profile.hpp"
#include "korda_mt_t/kit_names.hpp"

#include "family46/pages/page_profile.hpp"

namespace korda_mt_t {

namespace {

// The pneumatic board: the valve fields of the analog output, loops without valve drives.
constexpr std::string_view blocks[] = {
    "network_devices",   "regulators",  "commands",        "cyclogram",    "aout",     "task",
    "aout_valve",        "off_formula", "pneumatic_board", "confirm_flag", "ext_stat", "input_values",
    "scheme_value_edit", "input_stat",  "coeff_dialog"};

} // namespace

// The full tabs and commands on the pneumatic board, without the rules of intrinsically safe and
// old controllers.
family46::page_profile const pages{
    .tabs = family46::editor_tabs,
    .clear_stat_ms = 12000,
    .command_causes = family46::full_command_causes,
    .blocks = blocks,
    .calc_kind_title = family46::calc_kind_title,
    .shows_tolerances = false,
    .sntp = {.threshold = v1_0, .at = false},
    .ratio_hand_prec_title =
        L"Определяет, с какой дискретностью будет изменяться \n\r ручное значение косвенного "
        L"задания / задания соотношения"};

} // namespace korda_mt_t
