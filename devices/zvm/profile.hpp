#pragma once
// The frame of the ЗВМ-12/24: its memory map, type, exchanges and the orders of its units.

#include "family77/device_body.hpp"
#include "family77/signal_profile.hpp"
#include "family77/signal_triggers.hpp"

#include <string_view>

namespace zvm {

using namespace ::kit;

// Firmware 2.00, the one the modification page offers and the report names.
inline constexpr std::wstring_view firmware = L"2.00";

// ЗВМ-12/24: 58 00 01 42; the general settings at 75, the network list of either connection mode at 3502.
inline constexpr family77::signal_profile signal_map{.signature = {0x58, 0x00, 0x01, 0x42},
                                                     .modif_addr = 1,
                                                     .comm_addr = 75,
                                                     .inputs_addr = 3,
                                                     .net_inputs_addr = 3502,
                                                     .lamps_addr = 77,
                                                     .sound_addr = 3365};

// The record sizes and counts of the units.
struct controller_map {
    // The general settings' record; an input's; a network parameter's and how many a slave keeps.
    unsigned general_record, input_record, net_input_record, net_inputs;
    // A lamp's record and its triggers' image; the sound output's number; the lamps' columns
    // and the rows of a column's numbers; the highest lamp type.
    unsigned output_record, trigger_image, sound, lamp_cols, lamp_rows, max_lamp_type;
};

inline constexpr controller_map map{.general_record = 2,
                                    .input_record = 3,
                                    .net_input_record = 2,
                                    .net_inputs = 128,
                                    .output_record = 137,
                                    .trigger_image = 134,
                                    .sound = 24,
                                    .lamp_cols = 3,
                                    .lamp_rows = 8,
                                    .max_lamp_type = 2};

// The triggers: 32 blocks of 8-bit codes; two brackets of 24 inputs and 128 network entries,
// which are the external channels of a master; no negation; groups LL, L, H, HH.
inline constexpr family77::trigger_geometry triggers{.blocks = 32,
                                                     .code_bits = 8,
                                                     .brackets = 2,
                                                     .exts = 0,
                                                     .image_size = map.trigger_image,
                                                     .shared_ext = true,
                                                     .negation = false,
                                                     .russian_limits = false,
                                                     .group_limits{1, 2, 4, 8}};

// The general settings and the modification are read first, by the device: the connection mode
// decides the network list and the outputs' operands.
inline constexpr std::wstring_view read_order[] = {L"inputs", L"net_inputs", L"outputs"};
inline constexpr std::wstring_view write_order[] = {L"general", L"inputs", L"outputs", L"net_inputs"};
inline constexpr std::wstring_view verify_order[] = {L"modif", L"general", L"inputs", L"outputs", L"net_inputs"};
// The network list follows, only when the mode's list holds entries.
inline constexpr std::wstring_view save_order[] = {L"modif", L"inputs", L"outputs"};
// The general settings lie in the document's own node; the sizes follow the modification; the
// outputs loaded keep the operands of the mode.
inline constexpr std::wstring_view load_order[] = {L"head",       L"modif",   L"init",    L"inputs",
                                                   L"net_inputs", L"outputs", L"operands"};
// Only what a record cannot hold is checked: the device's address, a formula term, an external
// channel's number.
inline constexpr std::wstring_view validate_order[] = {L"general", L"outputs", L"net_inputs"};
inline constexpr unit_orders orders{.read = read_order,
                                    .write = write_order,
                                    .verify = verify_order,
                                    .save = save_order,
                                    .load = load_order,
                                    .validate = validate_order};

// КОРБАС only; every exchange in programming mode with the flag set; no passwords.
inline constexpr family77::profile device_profile{.class_name = L"zvm2",
                                                  .descr = L"ЗВМ-12/24",
                                                  .designation = L"ЗВМ",
                                                  .mode_flag = true,
                                                  .mode_every_exchange = true,
                                                  .read_phases = 6,
                                                  .write_phases = 7,
                                                  .verify_phases = 11,
                                                  .orders = orders};

} // namespace zvm
