// Any text as a КОРДА-77.М output formula of each type: it is read or refused with its error, and
// the text it prints reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "family77/signal_triggers.hpp"
#include "platform/sys/utf8.hpp"

using kit::family77::signal_formula;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto type = kit::family77::formula_type_definition::value_type(data[0] % 3);
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    signal_formula f;
    f.set_type(type);
    try {
        f.set_str(text);
    } catch (const signal_formula::error&) {
        if (!f.empty())
            std::abort();
        return 0;
    }
    signal_formula back;
    back.set_type(type);
    try {
        back.set_str(f.str());
    } catch (const signal_formula::error&) {
        std::abort();
    }
    if (back.str() != f.str() || f.pack().size() != 262)
        std::abort();
    return 0;
}
