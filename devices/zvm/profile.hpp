#pragma once
// The frame of the ЗВМ-12/24: its type, exchanges and the orders of its units.

#include "family77/device_body.hpp"

#include <string_view>

namespace zvm {

using namespace ::kit;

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
inline constexpr unit_orders orders{.read = read_order,
                                    .write = write_order,
                                    .verify = verify_order,
                                    .save = save_order,
                                    .load = load_order,
                                    .validate = {}};

// КОРБАС only; every exchange in programming mode with the flag set; no passwords.
inline constexpr family77::profile device_profile{.class_name = L"zvm2",
                                                  .descr = L"ЗВМ-12/24",
                                                  .avail_types = 1,
                                                  .tcp = false,
                                                  .mode_flag = true,
                                                  .mode_every_exchange = true,
                                                  .read_phases = 6,
                                                  .write_phases = 7,
                                                  .verify_phases = 11,
                                                  .orders = orders};

} // namespace zvm
