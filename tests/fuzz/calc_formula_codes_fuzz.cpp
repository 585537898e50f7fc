// Any bytes as the formula codes of a controller record: they unpack to a text of the language's
// tokens, which is judged, packed, and kept as the controller's characters can show it.
#include "korda46t/profile.hpp"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/calc_formula.hpp"
#include "model/calc_formula_syntax.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"

using namespace kit;

namespace {

// The model's canonical profile, as a module without its own binds it, for the whole run.
module_profile_guard const bound{canonical_channels};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const calc_formula_syntax syntax;
    calc_formula f;
    f.unpack(data, size, ::korda46t::v1_5);
    for (wchar_t c : f.text())
        if (c == L'.')
            std::abort(); // the decimal point unpacks as ','
    std::wstring message;
    check_formula_text(f.text(), 0, message, syntax, full_calc_language());
    // The text packs to the codes read, those outside the table gone.
    std::vector<std::uint8_t> read;
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] < module_calc_language().tokens.size())
            read.push_back(data[i]);
    if (f.pack(::korda46t::v1_5) != read)
        std::abort();
    if (!(f == calc_formula(f.text())))
        std::abort();
    if (size % 8 == 0) {
        unsigned memory = 0;
        f.status(::korda46t::v1_5, memory, message);
    }
    return 0;
}
