#pragma once
// The frame of the КОРДА-77.НФ: its type, firmware versions, exchanges and the orders of its units.

#include "family77/device_body.hpp"
#include "korda77nf/nf_modif.hpp"

#include <string_view>

namespace korda77nf {

using namespace ::kit;

// Firmware 1.00.004-1.00.009: major number 1, the minor letter from 'D'.
inline constexpr nf_modif::version v1_4{1, 68}, v1_5{1, 69}, v1_6{1, 70}, v1_9{1, 71};

// A version the modification page offers and its text there.
struct known_version {
    nf_modif::version ver;
    wchar_t const* text;
};
// Oldest first; the module serves none newer than the last.
inline constexpr known_version versions[] = {
    {v1_4, L"1.00.004"}, {v1_5, L"1.00.005"}, {v1_6, L"1.00.006-008"}, {v1_9, L"1.00.009"}};

// The modification is read first, by the device. An input's record carries the squeeze flag of
// the output that has it as a terminal switch: the outputs are read before the inputs.
inline constexpr std::wstring_view read_order[] = {L"outputs", L"inputs", L"general"};
inline constexpr std::wstring_view write_order[] = {L"inputs", L"outputs", L"general"};
inline constexpr std::wstring_view verify_order[] = {L"modif", L"inputs", L"outputs", L"general"};
inline constexpr std::wstring_view save_order[] = {L"modif", L"inputs", L"outputs", L"general"};
// The inputs in use follow the modification.
inline constexpr std::wstring_view load_order[] = {L"modif", L"init", L"inputs", L"outputs", L"general"};
inline constexpr std::wstring_view validate_order[] = {L"outputs", L"general"};
inline constexpr unit_orders orders{.read = read_order,
                                    .write = write_order,
                                    .verify = verify_order,
                                    .save = save_order,
                                    .load = load_order,
                                    .validate = validate_order};

// КОРБАС only; the write in programming mode without its flag; no passwords.
inline constexpr family77::profile device_profile{.class_name = L"korda77nf",
                                                  .descr = L"КОРДА-77.НФ",
                                                  .designation = L"КОРДА-77.НФ",
                                                  .read_phases = 5,
                                                  .write_phases = 6,
                                                  .verify_phases = 9,
                                                  .orders = orders};

} // namespace korda77nf
