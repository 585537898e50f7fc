#pragma once
// The frame of the КОРДА-77.НФ: its firmware versions, memory map, record sizes and counts, type,
// exchanges and the orders of its units.

#include "family77/device_body.hpp"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace korda77nf {

using namespace ::kit;

// A firmware version of the modification: sign 134, the major number and the minor letter (the
// controller reports only the letter: 65, 'A', is minor 0).
struct version {
    static constexpr std::uint8_t SIGN = 134;

    // Made without numbers: no version (every byte 0).
    std::uint8_t sign = 0, verpo = 0, modpo = 0;

    constexpr version() = default;
    // Of this module's sign.
    constexpr version(std::uint8_t major, std::uint8_t minor) : sign(SIGN), verpo(major), modpo(minor) {}

    // "1.06".
    std::wstring str() const;
    bool is_supported(std::vector<unsigned char> const& raw) const;

    friend constexpr bool operator==(version const&, version const&) = default;
    constexpr bool is_none() const { return *this == version{}; }
    // By the major number, then the minor letter; the sign takes no part.
    friend constexpr bool operator<(version const& a, version const& b)
    {
        return a.verpo != b.verpo ? a.verpo < b.verpo : a.modpo < b.modpo;
    }
    friend constexpr bool operator>=(version const& a, version const& b) { return !(a < b); }

    // The module's versions; the newest it serves, the last of `versions`.
    static version const v1_4, v1_5, v1_6, v1_9;
    static version const newest;
};

// Firmware 1.00.004-1.00.009: major number 1, the minor letter from 'D'.
inline constexpr version version::v1_4{1, 68}, version::v1_5{1, 69}, version::v1_6{1, 70}, version::v1_9{1, 71};

// A version the modification page offers and its text there.
struct known_version {
    version ver;
    wchar_t const* text;
};
// Oldest first; the module serves none newer than the last.
inline constexpr known_version versions[] = {{version::v1_4, L"1.00.004"},
                                             {version::v1_5, L"1.00.005"},
                                             {version::v1_6, L"1.00.006-008"},
                                             {version::v1_9, L"1.00.009"}};
inline constexpr version version::newest = std::end(versions)[-1].ver;

// Where the units lie, their record sizes and how many records each holds.
struct controller_map {
    // The input records from 1, the output records from 73, the general settings at 133, the
    // valve type and the two board counts from 151.
    unsigned inputs_addr, outputs_addr, general_addr, modif_addr;
    // An input's, an output's and the general settings' record; the written part of the
    // modification.
    unsigned input_record, output_record, general_record, modif_written;
    // Input boards of each kind at most and the inputs of one; inputs, outputs and work modes.
    unsigned max_boards, board_inputs, inputs, outputs, modes;
};

inline constexpr controller_map map{.inputs_addr = 1,
                                    .outputs_addr = 73,
                                    .general_addr = 133,
                                    .modif_addr = 151,
                                    .input_record = 2,
                                    .output_record = 10,
                                    .general_record = 18,
                                    .modif_written = 3,
                                    .max_boards = 3,
                                    .board_inputs = 12,
                                    .inputs = 36,
                                    .outputs = 6,
                                    .modes = 3};

// The modification is read first, by the device. An input's record carries the squeeze flag of
// the output that has it as a terminal switch: the outputs are read before the inputs.
inline constexpr std::wstring_view read_order[] = {L"outputs", L"inputs", L"general"};
inline constexpr std::wstring_view write_order[] = {L"inputs", L"outputs", L"general"};
inline constexpr std::wstring_view verify_order[] = {L"modif", L"inputs", L"outputs", L"general"};
inline constexpr std::wstring_view save_order[] = {L"modif", L"inputs", L"outputs", L"general"};
// The inputs in use follow the modification.
inline constexpr std::wstring_view load_order[] = {L"modif", L"init", L"inputs", L"outputs", L"general"};
inline constexpr std::wstring_view validate_order[] = {L"modif", L"inputs", L"outputs", L"general"};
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
