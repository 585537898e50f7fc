// Any text as a КОРДА-42.ТТ output algorithm (first byte even) or on/off formula (odd), read with
// the module's words: it is read or refused with the language's error; what is read names no lamp
// and no block past 20, and its text reads back into the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family42/out_logic.hpp"
#include "platform/sys/utf8.hpp"
#include "profile.hpp"

using namespace kit::family42;

namespace {

output_layout const* const words = &::korda42tt::profile.outputs_layout;

void algorithm(unsigned blocks, const std::wstring& text)
{
    out_algo a;
    try {
        a = parse_out_algo(text, blocks, *words);
    } catch (const out_algo::error&) {
        return;
    }
    if (a.size() != std::min(blocks, words->blocks))
        std::abort();
    for (unsigned j = 0; j < out_algo::MAX_BLOCKS; ++j)
        for (const auto& op : a[j].ops)
            if (op.code > 118 + int(words->blocks) || (j >= words->blocks && op.code != 0))
                std::abort();
    const std::wstring printed = a.str();
    if (printed.find(L"Лампа") != std::wstring::npos)
        std::abort();
    out_algo back;
    try {
        back = parse_out_algo(printed, blocks, *words);
    } catch (const out_algo::error&) {
        std::abort();
    }
    if (!(back == a) || back.str() != printed)
        std::abort();
}

void formula(unsigned type, const std::wstring& text)
{
    out_formula f;
    try {
        f = parse_out_formula(text, formula_type(formula_type_definition::value_type(type)), *words);
    } catch (const out_formula::error&) {
        return;
    }
    // The text form keeps a channel named whole without its set points.
    for (unsigned g = 0; g < out_formula::BR_COUNT; ++g)
        for (auto& b : f[g])
            if (b & out_formula::SELF)
                b &= std::uint8_t(~(out_formula::LOW | out_formula::HIGH));
    const std::wstring printed = f.str();
    if (printed.find(L"Лампа") != std::wstring::npos)
        std::abort();
    out_formula back;
    back.set_words(words);
    back.set_type(f.type());
    try {
        back.set_str(printed);
    } catch (const out_formula::error&) {
        std::abort();
    }
    if (!(back == f))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (data[0] % 2 == 0)
        algorithm(1u + (data[0] / 2) % out_algo::MAX_BLOCKS, text);
    else
        formula((data[0] / 2) % 5, text);
    return 0;
}
