#pragma once
// The words, operands and limits of a calculated-channel formula language, kept as data so
// that a module with another operand set or function list describes its own language.

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

enum class calc_ref_kind { input, output, calc, extern_chan, button, discrete, bus, setpoint, valve };

// A channel reference: a letter (lower case) and a number within [low, high].
struct calc_operand {
    calc_ref_kind kind;
    wchar_t letter;
    std::uint32_t low, high;
    const char* name; // shown in messages when the reference was expected (UTF-8)
};

struct calc_range {
    std::uint32_t low, high;
};

struct calc_function {
    const wchar_t* keyword; // lower case
    const wchar_t* description;
    unsigned args;
};

// A reference letter as validation finds it in a formula text, and the channel number of its
// first channel.
struct calc_ref_letter {
    wchar_t upper, lower;
    int first_channel;
};

struct calc_language {
    std::vector<calc_operand> operands; // in the order `operand` tries them
    std::vector<std::wstring> names1, names2, names3;
    std::vector<calc_ref_kind> lim_refs, ovr_refs, rpl_refs;
    calc_range lim_count, ovr_time, cyr_stage, reg_loop;
    std::vector<std::wstring> tokens; // a token's byte code is its position
    std::vector<calc_function> functions;
    unsigned max_symbols;
    // Erased before constants are read, in this order.
    std::vector<calc_ref_letter> constant_refs;
    // Checked against the device, in this order.
    std::vector<calc_ref_letter> checked_refs;

    const calc_operand& operand(calc_ref_kind kind) const;
    bool has_function(const wchar_t* keyword) const;
};

// The language of the full controller: 8 inputs, 64 outputs, 16 calculated and 8 external
// channels, the buttons, discrete and expansion-bus inputs, the regulators.
const calc_language& full_calc_language();
// full_calc_language without regulators.
const calc_language& unregulated_calc_language();
// unregulated_calc_language over the smaller controllers: 4 calculated and external channels and
// 8 outputs, no expansion bus.
const calc_language& small_calc_language();

} // namespace kit
