#include "profile.hpp"

#include "family46/pages/page_profile.hpp"

namespace korda46t {

namespace {

constexpr std::string_view blocks[] = {"network_devices",
                                       "regulators",
                                       "commands",
                                       "cyclogram",
                                       "aout",
                                       "task",
                                       "dsc_emulation",
                                       "alarm_chans",
                                       "universal_boards",
                                       "discrete_module",
                                       "intrinsic_safety",
                                       "ext_module",
                                       "valve_drive",
                                       "off_formula",
                                       "confirm_flag",
                                       "ext_stat",
                                       "input_values",
                                       "scheme_value_edit",
                                       "input_stat",
                                       "coeff_dialog"};

} // namespace

// The network page opens the SNTP settings above 1.03.
kit::family46::page_profile const pages{.tabs = kit::family46::editor_tabs,
                                        .clear_stat_ms = 12000,
                                        .command_causes = kit::family46::full_command_causes,
                                        .blocks = blocks,
                                        .calc_kind_title = kit::family46::calc_kind_title,
                                        .sntp = {.threshold = v1_3, .at = false}};

} // namespace korda46t
