// Any bytes as the formula codes of a controller record: they unpack to a text of the language's
// tokens, which can be judged, packed and compared.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formula/calc_formula.hpp"

using namespace formula_fuzz_kit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    calc_formula f;
    f.unpack(data, size, modif::version::v1_5);
    for (wchar_t c : f.text())
        if (c == L'.' || c == L' ')
            std::abort(); // the decimal point unpacks as ',', the separator as ';', nothing as a blank
    unsigned memory = 0;
    std::wstring message;
    f.status(modif::version::v1_5, memory, message);
    const auto codes = f.pack(modif::version::v1_5);
    for (auto c : codes)
        if (c >= 69)
            std::abort();
    if (!(f == calc_formula(f.text())))
        std::abort();
    return 0;
}
