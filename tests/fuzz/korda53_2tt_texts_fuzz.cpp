// Any text in the КОРДА-53.2ТТ languages; the first byte picks the language: a calculated-channel
// formula is accepted or refused by the grammar without raising, and one the validation lets
// through packs within its record; an output formula or algorithm is read or refused with
// the class's error, every channel it names lies in the layout's code map, and its text reads
// back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/exception.hpp"
#include "family53/calc_formula.hpp"
#include "family53/calc_grammar.hpp"
#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "family53/profile.hpp"
#include "platform/sys/utf8.hpp"
#include "family53_binding.hpp"
#include "korda53_2tt/profile.hpp"

using namespace kit;
using namespace kit::family53;

namespace {

bool in_map(std::uint32_t value)
{
    return value == 0 || int(value) - 1 < ::korda53_2tt::profile.codes.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53_2tt::profile);
    if (size < 1)
        return 0;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    switch (data[0] % 3) {
    case 0: {
        if (!calc_formula_grammar::parse(text))
            return 0;
        const firmware_version v{0x70, 2, 1, std::uint8_t(0x42 + data[0] / 3 % 8)};
        if (unsupported_in_version(text, v))
            return 0;
        // A formula the validation lets through fits the record; a longer one is refused there
        // ("toolong") and by the write.
        try {
            const calc_formula f(text);
            if (f.status(v) == formula_status_definition::ok && f.pack(v).size() > calc_formula::MAX_SYMBOLS_COUNT)
                std::abort();
        } catch (const exception&) {
            // a formula the packer cannot hold
        }
        break;
    }
    case 1: {
        out_formula f;
        f.set_type(tagged_enum<formula_type_definition>(data[0] / 3 % 5));
        try {
            f.set_str(text);
        } catch (const out_formula::error&) {
            return 0;
        }
        for (unsigned b = 0; b < out_formula::BR_COUNT; ++b)
            for (unsigned c = 0; c < f[b].size(); ++c)
                if (f[b][c] && int(c) >= ::korda53_2tt::profile.codes.end())
                    std::abort();
        out_formula back;
        back.set_type(f.type());
        back.set_str(f.str());
        if (!(back == f))
            std::abort();
        break;
    }
    default: {
        out_algo a;
        a.resize(data[0] % 2 ? out_algo::blocks() / 2 : out_algo::blocks());
        try {
            a.set_str(text);
        } catch (const out_algo::error&) {
            return 0;
        }
        for (unsigned k = 0; k < out_algo::MAX_BLOCKS; ++k)
            for (const auto& arg : a[k].args)
                if (!in_map(arg.value))
                    std::abort();
        out_algo back;
        back.resize(a.size());
        back.set_str(a.str());
        if (!(back.str() == a.str()))
            std::abort();
        break;
    }
    }
    return 0;
}
