// Any text as a КОРДА-МТ.ЛТ calculated-channel formula: it stops inside the text or reports a
// syntax error, and one judged correct fits the controller, is one the КОРДА-46.ЛТ language
// accepts too and packs to no discrete-input token.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family46_texts.hpp"
#include "korda_mt_lt/languages.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit;

namespace {

// The model's canonical profile, as a module without its own binds it, for the whole run.
module_profile_guard const bound{canonical_channels};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const calc_formula_syntax mt_lt(::korda_mt_lt::pneumatic_calc_language()), lt(small_calc_language());
    const std::wstring text = platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data), size));
    check_calc_text(text, mt_lt, ::korda_mt_lt::pneumatic_calc_language(), lt, small_calc_language());
    std::wstring message;
    if (check_formula_text(text, 0, message, mt_lt, ::korda_mt_lt::pneumatic_calc_language()).value()
        == formula_status_definition::ok) {
        const auto codes = pack_formula(text, ::korda_mt_lt::pneumatic_calc_language());
        if (std::any_of(codes.begin(), codes.end(), [](std::uint8_t c) { return c >= 65; }))
            std::abort();
    }
    return 0;
}
