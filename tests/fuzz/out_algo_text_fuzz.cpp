// Any text as an output algorithm: it is read or refused with out_algo::error, and what is read
// writes back as a text that reads back into the same algorithm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/out_algo.hpp"
#include "model/canonical_channels.hpp"
#include "model/module_profile.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit;

namespace {

// The model's canonical profile, as a module without its own binds it, for the whole run.
module_profile_guard const bound{canonical_channels};

// What the text form keeps: an empty argument prints as "0" without its mark, and a block of
// two empty arguments is not printed.
out_algo printed(out_algo a)
{
    for (unsigned k = 0; k < out_algo::MAX_BLOCKS; ++k) {
        for (auto& arg : a[k].args)
            if (arg.channel == 0)
                arg = {};
        if (a[k].args[0].channel == 0 && a[k].args[1].channel == 0)
            a[k] = {};
    }
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned count = data[0] % 45;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    out_algo a;
    try {
        a = parse_out_algo(text, count);
    } catch (const out_algo::error&) {
        return 0;
    }
    std::vector<std::uint8_t> bytes(out_algo::MAX_BLOCKS * out_algo::BLOCK_SIZE);
    a.pack(bytes.data(), bytes.size());
    const out_algo back = parse_out_algo(a.str(), count);
    for (unsigned k = 0; k < out_algo::MAX_BLOCKS; ++k)
        if (!(printed(back)[k] == printed(a)[k]))
            std::abort();
    return 0;
}
