// Any text as a КОРДА-53 calculated-channel formula: it is judged for every firmware generation
// without failing, and a text the language accepts packs to codes that read back and pack again
// to the same codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family53/calc_formula.hpp"
#include "platform/sys/utf8.hpp"
#include "family53_binding.hpp"
#include "korda53_2ln/profile.hpp"

using namespace kit;
using namespace kit::family53;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53_2ln::profile);
    const std::wstring text = platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data), size));
    const calc_formula f(text);
    const bool valid = calc_formula_grammar::parse(f.text());
    for (auto v : {::korda53_2ln::firmware::v1_00, ::korda53_2ln::firmware::v1_01, ::korda53_2ln::firmware::v1_05,
                   ::korda53_2ln::firmware::v1_06, ::korda53_2ln::firmware::v1_11}) {
        unsigned memory = 0;
        const auto status = f.status(v, memory);
        if (!valid && status != formula_status_definition::invalid)
            std::abort();
        const auto codes = f.pack(v);
        calc_formula back;
        back.unpack(codes.data(), static_cast<unsigned>(codes.size()), v);
        if (back.pack(v) != codes)
            std::abort();
    }
    return 0;
}
