// Any text as a reverse Polish text read from a КОРДА-42 controller: the reader answers with a
// text, never fails otherwise.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formula/rpn_language.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit::family42;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data), size));
    rpn_formula_grammar::parse(text);
    return 0;
}
