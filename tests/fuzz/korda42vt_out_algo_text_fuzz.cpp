// Any text as a КОРДА-42.ВТМ (first byte even) or КОРДА-42.ВТ (odd) output algorithm of some size,
// read with the type's words: it is read or refused with out_algo::error; what is read names no
// channel past the blocks, no lamp on the КОРДА-42.ВТ, and its text reads back into the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "korda42vt/profile.hpp"
#include "korda42vtm/profile.hpp"
#include "family42/out_logic.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit::family42;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const output_layout* const words =
        &(data[0] % 2 == 0 ? ::korda42vtm::profile : ::korda42vt::profile).outputs_layout;
    const unsigned blocks = 1u + (data[0] / 2) % out_algo::CAPACITY;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    out_algo a;
    try {
        a = parse_out_algo(text, blocks, *words);
    } catch (const out_algo::error&) {
        return 0;
    }
    if (a.size() != blocks)
        std::abort();
    for (unsigned j = 0; j < out_algo::CAPACITY; ++j)
        for (const auto& op : a[j].ops)
            if (op.code > words->channels.end)
                std::abort();
    const std::wstring printed = a.str();
    if (!words->lamps && printed.find(L"Лампа") != std::wstring::npos)
        std::abort();
    out_algo back;
    try {
        back = parse_out_algo(printed, blocks, *words);
    } catch (const out_algo::error&) {
        std::abort();
    }
    if (!(back == a) || back.str() != printed)
        std::abort();
    return 0;
}
