#pragma once
// The КОРДА-77.ЛМ's page row: its lamps and external devices beside the family's pages, no
// calculated channels, regulators or trends; the external devices have a page of their own.

#include "family46/pages/page_profile.hpp"
#include "profile.hpp"

#include <array>
#include <string_view>

namespace korda77lm {

inline constexpr std::array<std::string_view, 11> editor_tabs = {
    "params", "inputs", "lamps", "outputs", "exts", "commands", "cycle", "msch", "network", "extern_device", "general"};
inline constexpr std::string_view page_blocks[] = {"commands",    "cyclogram",      "mem_block",  "dsc_emulation",
                                                   "off_formula", "confirm_choice", "lamp_action"};
// No set-point value of an input action (causes 5 and 6); the lamp action before the output.
inline constexpr std::string_view command_causes[] = {"next_cmd",   "cs_chan",     "inp_ev_num",  "",          "",
                                                      "scr_ev_num", "cycl_ev_num", "lamp_ev_num", "out_ev_num"};
inline constexpr kit::family46::page_profile pages{
    .tabs = editor_tabs,
    .command_causes = command_causes,
    .blocks = page_blocks,
    .converts_formula_kind = true,
    // SNTP from 1.02.
    .sntp = {.threshold = v1_1, .at = false},
    .points_keep_disabled = true,
    .input_groups = {.first_external = 5},
    // The universal inputs measure temperature only.
    .first_fixed_input_type = 3,
    .hides_other_type_fields = true,
    .msch_page = {.offers_no_list_type = false, .pasted_element = 0, .analog_kinds_need_analog = true}};

} // namespace korda77lm
