#pragma once
// The frame of the КОРДА-77.М: its type, exchanges and the orders of its units.

#include "family77/device_body.hpp"

#include <string_view>

namespace korda77l {

using namespace ::kit;

// The outputs are read last: their formulas place a channel's bits by its type.
inline constexpr std::wstring_view read_order[] = {L"general", L"inputs", L"net_inputs", L"ext_chans", L"outputs"};
inline constexpr std::wstring_view write_order[] = {L"general", L"inputs", L"outputs", L"net_inputs", L"ext_chans"};
inline constexpr std::wstring_view verify_order[] = {L"modif",   L"general",    L"inputs",
                                                     L"outputs", L"net_inputs", L"ext_chans"};
inline constexpr std::wstring_view save_order[] = {L"modif", L"inputs", L"outputs", L"net_inputs", L"ext_chans"};
// The communication settings lie in the document's own node; the sizes follow the modification.
inline constexpr std::wstring_view load_order[] = {L"comm",       L"modif",     L"init",   L"inputs",
                                                   L"net_inputs", L"ext_chans", L"outputs"};
inline constexpr std::wstring_view validate_order[] = {L"modif",   L"general",    L"inputs",
                                                       L"outputs", L"net_inputs", L"ext_chans"};
inline constexpr unit_orders orders{.read = read_order,
                                    .write = write_order,
                                    .verify = verify_order,
                                    .save = save_order,
                                    .load = load_order,
                                    .validate = validate_order};

// КОРБАС and the memory-image file, and TCP; no programming-mode flag and no passwords.
inline constexpr family77::profile device_profile{.class_name = L"korda77l",
                                                  .descr = L"КОРДА-77.М",
                                                  .avail_types = 5,
                                                  .tcp = true,
                                                  .read_phases = 6,
                                                  .write_phases = 7,
                                                  .verify_phases = 11,
                                                  .orders = orders};

} // namespace korda77l
