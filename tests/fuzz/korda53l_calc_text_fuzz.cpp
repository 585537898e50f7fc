// Any text as a КОРДА-53.Л calculated-channel formula: the reduced language accepts or refuses it
// without raising, a refused text is invalid on every controller and a lower-case external
// channel on a box one, and the codes of any text read back and pack again to the same codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family53/calc_formula.hpp"
#include "family53/calc_grammar.hpp"
#include "family53/profile.hpp"
#include "platform/sys/utf8.hpp"
#include "family53_binding.hpp"
#include "korda53l/profile.hpp"

using namespace kit;
using namespace kit::family53;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53l::profile);
    const calc_formula f(platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data), size)));
    // The formula keeps only what the controller's characters can show.
    const std::wstring& text = f.text();
    const firmware_version v = ::korda53l::profile.newest;
    const bool valid = calc_formula_grammar::parse(text);
    for (bool box : {false, true}) {
        unsigned memory = 0;
        const auto status = f.status(v, memory, box);
        if (!valid && status != formula_status_definition::invalid)
            std::abort();
        if (box && text.find(L'b') != std::wstring::npos && status == formula_status_definition::ok
            && text.find_first_of(L"0123456789", text.find(L'b')) == text.find(L'b') + 1)
            std::abort();
    }
    const auto codes = f.pack(v);
    for (auto c : codes)
        if (c >= 36)
            std::abort();
    calc_formula back;
    back.unpack(codes.data(), static_cast<unsigned>(codes.size()), v);
    if (back.pack(v) != codes)
        std::abort();
    return 0;
}
