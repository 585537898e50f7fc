// Any text as an output on/off formula: it is read or refused with out_formula::error, and what
// is read writes back as a text that reads back into the same formula.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/out_formula.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit;

namespace {

// The model's canonical profile, as a module without its own binds it, for the whole run.
module_profile_guard const bound{canonical_channels};

// What the text form keeps: a channel's own state hides its set points, and any negation of
// it negates the state.
out_formula printed(const out_formula& f)
{
    out_formula p = f;
    for (unsigned i = 0; i < out_formula::BR_LEN; ++i) {
        auto c = f.get_chan(0, i);
        if (c.first & out_formula::STATE_BIT)
            p.set_chan(0, i, out_formula::STATE_BIT, c.second ? out_formula::STATE_BIT : 0);
        else
            p.set_chan(0, i, c.first, c.second & c.first);
    }
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned type = data[0] % 3;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    out_formula f;
    try {
        f = parse_out_formula(text, type);
    } catch (const out_formula::error&) {
        return 0;
    }
    if (!(printed(parse_out_formula(f.str(), type)) == printed(f)))
        std::abort();
    return 0;
}
