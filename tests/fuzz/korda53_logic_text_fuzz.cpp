// Any text as a КОРДА-53 output formula of some kind, or as an algorithm of some capacity: it is
// read or refused with the class's error, and what is read writes a text that reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "platform/sys/utf8.hpp"
#include "family53_binding.hpp"
#include "korda53_2ln/profile.hpp"

using namespace kit;
using namespace kit::family53;

namespace {

// What the text form keeps: an empty argument prints as "0" without its marks, a block of two
// empty arguments not at all.
out_algo printed(out_algo a)
{
    for (unsigned k = 0; k < out_algo::MAX_BLOCKS; ++k) {
        for (auto& arg : a[k].args)
            if (arg.value == 0)
                arg = {};
        if (!a[k].in_use())
            a[k] = {};
    }
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53_2ln::profile);
    if (size < 1)
        return 0;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (data[0] < 128) {
        out_formula f;
        f.set_type(tagged_enum<formula_type_definition>(data[0] % 5));
        try {
            f.set_str(text);
        } catch (const out_formula::error&) {
            return 0;
        }
        out_formula back;
        back.set_type(f.type());
        back.set_str(f.str());
        if (!(back == f))
            std::abort();
    } else {
        out_algo a;
        a.resize(data[0] % 2 ? 50 : 100);
        try {
            a.set_str(text);
        } catch (const out_algo::error&) {
            return 0;
        }
        out_algo back;
        back.resize(a.size());
        back.set_str(a.str());
        if (!(printed(back) == printed(a)))
            std::abort();
    }
    return 0;
}
