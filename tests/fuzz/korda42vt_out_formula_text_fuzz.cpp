// Any text as a КОРДА-42.ВТМ (first byte even) or КОРДА-42.ВТ (odd) output on/off formula of some
// type, read with the type's words: it is read or refused with out_formula::error; what is read
// holds the type's channels below the algorithm blocks and writes a text that reads back into the
// same formula, but for the set points of a channel also named whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "korda42vt/profile.hpp"
#include "korda42vtm/profile.hpp"
#include "family42/out_logic.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit::family42;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const output_layout* const words =
        &(data[0] % 2 == 0 ? ::korda42vtm::profile : ::korda42vt::profile).outputs_layout;
    const formula_type type(formula_type_definition::value_type((data[0] / 2) % 5));
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    out_formula f;
    try {
        f = parse_out_formula(text, type, *words);
    } catch (const out_formula::error&) {
        return 0;
    }
    for (unsigned g = 0; g < out_formula::BR_COUNT; ++g) {
        if (f[g].size() != unsigned(words->channels.algs))
            std::abort();
        // The text form keeps a channel named whole without its set points.
        for (auto& b : f[g])
            if (b & out_formula::SELF)
                b &= std::uint8_t(~(out_formula::LOW | out_formula::HIGH));
    }
    const std::wstring printed = f.str();
    if (!words->lamps && printed.find(L"Лампа") != std::wstring::npos)
        std::abort();
    out_formula back;
    back.set_words(words);
    back.set_type(type);
    try {
        back.set_str(printed);
    } catch (const out_formula::error&) {
        std::abort();
    }
    if (!(back == f))
        std::abort();
    return 0;
}
