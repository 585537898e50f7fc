// Any text as a КОРДА-42.НТМ output algorithm of some size, read with the module's words: it is read
// or refused with out_algo::error, and the text of what is read reads back into an algorithm of
// the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family42/out_logic.hpp"
#include "korda42ntm/profile.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit::family42;

namespace {

output_layout const& words = ::korda42ntm::outputs;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned blocks = 1u + data[0] % out_algo::MAX_BLOCKS;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    out_algo a;
    try {
        a = parse_out_algo(text, blocks, words);
    } catch (const out_algo::error&) {
        return 0;
    }
    if (a.size() != blocks)
        std::abort();
    const std::wstring printed = a.str();
    out_algo back;
    try {
        back = parse_out_algo(printed, blocks, words);
    } catch (const out_algo::error&) {
        std::abort();
    }
    if (back.str() != printed)
        std::abort();
    // The setter takes what the reader takes; an empty text resets the blocks in use and keeps
    // those a text named beyond them.
    out_algo kept;
    kept.set_words(&words);
    kept.resize(blocks);
    kept.set_str(printed);
    if (kept.str() != printed)
        std::abort();
    kept.set_str(L"");
    for (unsigned j = 0; j < out_algo::MAX_BLOCKS; ++j)
        if (!(kept[j] == (j < blocks ? out_algo::block{} : a[j])))
            std::abort();
    return 0;
}
