// Any text as a КОРДА-42.НТМ output on/off formula of some type, read with the module's words: it
// is read or refused with out_formula::error, and what is read writes a text that reads back into
// the same formula, but for the set points of a channel also named whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family42/out_logic.hpp"
#include "korda42ntm/profile.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit::family42;

namespace {

output_layout const& words = ::korda42ntm::outputs;

// What the text form keeps: a channel named whole is written without its set points.
out_formula printed(out_formula f)
{
    for (unsigned g = 0; g < out_formula::BR_COUNT; ++g)
        for (auto& b : f[g])
            if (b & out_formula::SELF)
                b &= std::uint8_t(~(out_formula::LOW | out_formula::HIGH));
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const formula_type type(formula_type_definition::value_type(data[0] % 5));
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    out_formula f;
    f.set_words(&words);
    f.set_type(type);
    try {
        f.set_str(text);
    } catch (const out_formula::error&) {
        return 0;
    }
    for (unsigned g = 0; g < out_formula::BR_COUNT; ++g)
        if (f[g].size() != out_formula::CHANNELS)
            std::abort();
    out_formula back;
    back.set_words(&words);
    back.set_type(type);
    try {
        back.set_str(f.str());
    } catch (const out_formula::error&) {
        std::abort();
    }
    if (!(back == printed(f)))
        std::abort();
    return 0;
}
