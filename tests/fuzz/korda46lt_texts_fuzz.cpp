// Any text as a КОРДА-46.ЛТ formula, by the first byte: a calculated-channel formula stops inside
// the text or reports a syntax error, and one judged correct fits the controller and is one the
// КОРДА-46.ВТ language accepts too; an on/off formula or an output algorithm is read or refused,
// and what it reads names only the controller's channels: no expansion-bus inputs 18-29, no
// formula entry from 174 on, no algorithm operand beyond the 40th block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family46_texts.hpp"
#include "model/out_algo.hpp"
#include "model/out_formula.hpp"
#include "formula/out_language.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit;

namespace {

// The model's canonical profile, as a module without its own binds it, for the whole run.
module_profile_guard const bound{canonical_channels};

void calc_text(const std::wstring& text)
{
    static const calc_formula_syntax lt(small_calc_language()), vt(unregulated_calc_language());
    check_calc_text(text, lt, small_calc_language(), vt, unregulated_calc_language());
}

void formula_text(const std::wstring& text, unsigned type)
{
    out_formula f;
    try {
        f = parse_out_formula(text, type, small_formula_language());
    } catch (const out_formula::error&) {
        return;
    }
    for (unsigned id = 18; id < 30; ++id)
        if (f.get_chan(0, id).first != 0)
            std::abort();
    for (unsigned id = 174; id < out_formula::BR_LEN; ++id)
        if (f.get_chan(0, id).first != 0)
            std::abort();
}

void algo_text(const std::wstring& text)
{
    out_algo a;
    try {
        a = parse_out_algo(text, 40, small_algo_language());
    } catch (const out_algo::error&) {
        return;
    }
    for (unsigned k = 0; k < a.size(); ++k)
        for (const auto& arg : a[k].args)
            if (arg.channel > 214 || (arg.channel > 18 && arg.channel <= 30))
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    switch (data[0] % 5) {
    case 0: calc_text(text); break;
    case 1:
    case 2:
    case 3: formula_text(text, data[0] % 5 - 1u); break;
    default: algo_text(text); break;
    }
    return 0;
}
