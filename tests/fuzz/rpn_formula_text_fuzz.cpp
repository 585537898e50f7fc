// Any text as a КОРДА-42 formula: either no formula, or a reverse Polish text ending in a blank
// that reads back into a formula compiling to the same reverse Polish text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formula/rpn_language.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit::family42;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data), size));
    std::wstring rpn = calc_formula_grammar::parse(text);
    if (rpn.empty())
        return 0;
    if (rpn.back() != L' ')
        std::abort();
    std::replace(rpn.begin(), rpn.end(), L'.', L',');
    std::wstring back = rpn_formula_grammar::parse(rpn);
    std::replace(back.begin(), back.end(), L'.', L',');
    std::wstring again = calc_formula_grammar::parse(back);
    std::replace(again.begin(), again.end(), L'.', L',');
    if (again != rpn)
        std::abort();
    return 0;
}
