// Any text as a КОРДА-77.М output algorithm: it is read or refused with its error, the text it
// prints reads back the same, and its image unpacks to it but for what the image has no room for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "family77/signal_triggers.hpp"
#include "platform/sys/utf8.hpp"

using kit::family77::signal_algo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data), size));
    signal_algo a;
    try {
        a.set_str(text);
    } catch (const signal_algo::error&) {
        if (!a.str().empty())
            std::abort();
        return 0;
    }
    signal_algo back;
    try {
        back.set_str(a.str());
    } catch (const signal_algo::error&) {
        std::abort();
    }
    if (back.str() != a.str())
        std::abort();
    for (unsigned i = 0; i < a.size(); ++i)
        for (auto& arg : a[i].args)
            arg.limits &= 0x0F;
    std::vector<std::uint8_t> image(262, 0);
    a.pack(image.data());
    signal_algo unpacked;
    unpacked.unpack(image.data());
    if (!(unpacked == a))
        std::abort();
    return 0;
}
