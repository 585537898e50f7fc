// Any text as a КОРДА-46.ВТ calculated-channel formula: the check stops inside the text or reports a
// syntax error, a formula judged correct fits the controller, and the language without regulators
// never accepts what the КОРДА-46.Т language refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/calc_formula.hpp"
#include "model/calc_formula_syntax.hpp"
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
    static const calc_formula_syntax vt(unregulated_calc_language()), t(full_calc_language());
    const std::wstring text = platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data), size));
    auto position = text.cbegin();
    try {
        if (!vt.check(position, text.cend()) && position != text.cbegin())
            std::abort();
    } catch (const calc_formula::syntax_error& e) {
        if (e.message().rfind(L" : ", 0) != 0)
            std::abort();
    }
    std::wstring message;
    const formula_status status = check_formula_text(text, 0, message, vt, unregulated_calc_language());
    if (status.value() == formula_status_definition::invalid && message.empty())
        std::abort();
    if (status.value() == formula_status_definition::ok) {
        if (pack_formula(text, unregulated_calc_language()).size() > calc_formula::MAX_SYMBOLS_COUNT)
            std::abort();
        std::wstring other;
        if (check_formula_text(text, 0, other, t, full_calc_language()).value() != formula_status_definition::ok)
            std::abort();
    }
    return 0;
}
