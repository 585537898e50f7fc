// Any text as a calculated-channel formula: the check stops inside the text or reports a syntax
// error, and a formula judged correct fits the controller.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formula/calc_formula.hpp"
#include "formula/calc_formula_syntax.hpp"
#include "platform/sys/utf8.hpp"

using namespace formula_fuzz_kit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data), size));
    calc_formula_syntax syntax;
    auto position = text.cbegin();
    try {
        if (!syntax.check(position, text.cend()) && position != text.cbegin())
            std::abort();
    } catch (const calc_formula::syntax_error& e) {
        if (e.message().rfind(L" : ожидается ", 0) != 0)
            std::abort();
    }

    const calc_formula f(text);
    unsigned memory = 0;
    std::wstring message;
    const auto status = f.status(modif::version::v1_5, memory, message);
    if (status.value() == formula_status_definition::ok && (f.pack(modif::version::v1_5).size() > calc_formula::MAX_SYMBOLS_COUNT || memory > calc_formula::MAX_SYMBOLS_COUNT))
        std::abort();
    if (status.value() == formula_status_definition::invalid && message.empty())
        std::abort();
    return 0;
}
