// Any text as a calculated-channel formula: the check stops inside the text or reports a syntax
// error, and a formula judged correct fits the controller.
#include "korda46t/profile.hpp"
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

void expect_fits(formula_status status, const std::wstring& text, unsigned memory, const std::wstring& message)
{
    if (status.value() == formula_status_definition::ok
        && (pack_formula(text, full_calc_language()).size() > calc_formula::MAX_SYMBOLS_COUNT
            || memory > calc_formula::MAX_SYMBOLS_COUNT))
        std::abort();
    if (status.value() == formula_status_definition::invalid && message.empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const calc_formula_syntax syntax;
    const std::wstring text = platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data), size));
    auto position = text.cbegin();
    try {
        if (!syntax.check(position, text.cend()) && position != text.cbegin())
            std::abort();
    } catch (const calc_formula::syntax_error& e) {
        if (e.message().rfind(L" : ", 0) != 0)
            std::abort();
    }
    std::wstring message;
    expect_fits(check_formula_text(text, 0, message, syntax, full_calc_language()), text, 0, message);

    // The whole road, with the reverse Polish figure and a new checker, for some of the inputs.
    if (size % 8 == 0) {
        const calc_formula f(text);
        unsigned memory = 0;
        message.clear();
        expect_fits(f.status(::korda46t::v1_5, memory, message), f.text(), memory, message);
    }
    return 0;
}
