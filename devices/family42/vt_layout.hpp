#pragma once
// The layout two rows share, one design: three input boards, two output boards, ten timers,
// sixteen trends, a cyclogram of five stages and seven interface groups, no loops. One row has a
// fixed discrete board 1 and signal lamps, the other one own board, two external input modules,
// an external output module and its mount. Each row is in its module.

#include "family42/ext_output_module.hpp"
#include "family42/profile.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace kit::family42 {

inline constexpr std::array<std::string_view, 9> vt_tabs = {"params", "inputs", "calcs", "outputs", "timers",
                                                            "trends", "cycle",  "iface", "general"};

// Channels of both types: inputs 0-35 on three boards, calculated channels 36-41, outputs 42-50 and
// 51-60, timers 61-70, the cyclogram 71, network channels 72-135 and algorithm blocks 136-159; the
// signal lamps where the row has them.
constexpr numbering vt_channels(bool lamps)
{
    return {.board_inputs = 12,
            .calcs = 36,
            .outputs = 42,
            .outputs1 = 51,
            .regs = 61,
            .cycle = 71,
            .nets = 72,
            .algs = 136,
            .end = 160,
            .timer_count = 10,
            .lamps = lamps};
}

// The units both types exchange.
inline constexpr std::wstring_view vt_read[] = {L"general", L"inputs", L"outputs", L"calcs",
                                                L"timers",  L"trends", L"cycle",   L"ifaces"};
inline constexpr std::wstring_view vt_write[] = {L"modif",  L"general", L"inputs", L"outputs", L"calcs",
                                                 L"timers", L"trends",  L"cycle",  L"ifaces"};
inline constexpr std::wstring_view vt_verify[] = {L"modif",  L"general", L"inputs", L"calcs", L"outputs",
                                                  L"timers", L"trends",  L"cycle",  L"ifaces"};
inline constexpr std::wstring_view vt_load[] = {L"modif", L"apply_mod", L"general", L"inputs", L"outputs",
                                                L"calcs", L"timers",    L"trends",  L"cycle",  L"ifaces"};
inline constexpr std::wstring_view vt_validate[] = {L"modif",  L"boards", L"inputs", L"outputs", L"calcs",
                                                    L"timers", L"trends", L"cycle",  L"ifaces",  L"general"};
inline constexpr unit_orders vt_orders{.read = vt_read,
                                       .write = vt_write,
                                       .verify = vt_verify,
                                       .save = vt_write,
                                       .load = vt_load,
                                       .validate = vt_validate};

// Outputs of both types: 94-byte records, 24 blocks, 20-byte bracket groups of three input boards,
// the calculated channels, both output boards, the timers and the network channels. The lamps,
// the numbered outputs, the own codes of input module 1's last inputs, the packed algorithms and
// the "W" words are each row's.
constexpr output_layout vt_outputs(numbering const& channels)
{
    return {.record = 94,
            .area = 80,
            .group = 20,
            .blocks = 24,
            .lamps = 0,
            .numbered = 0,
            .two_code_dsc = true,
            .codes = {.inputs_tail = 0, .calcs = 49, .outputs = {61, 70}, .nets = 90, .algs = 154, .timers = 80},
            .bits = {.inputs_tail = 0, .calcs = 48, .outputs = {60, 69}, .nets = 89, .algs = 0, .timers = 79},
            .channels = channels,
            .start_kind = true,
            .pwm_kind = false};
}

// The calculated-channel formulas name inputs I1-I36, calculated channels P1-P6 and outputs
// W1-W18, whose codes follow one another.
inline constexpr formula_operand vt_calc_tokens[] = {
    {L'I', 36, 1, numbering::input}, {L'P', 6, 37, numbering::calc}, {L'W', 18, 43, numbering::output}};

// The CRC32 of the measurement software both types name.
inline constexpr std::uint32_t vt_metro_crc = 0x5A3C61E7;

} // namespace kit::family42
