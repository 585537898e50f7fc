// Any bytes as КОРДА-53 controller records: a calculated channel's record, a formula image and
// algorithm blocks read without touching memory outside them, and what is read packs to records
// that read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/exception.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "family53_binding.hpp"
#include "korda53_2ln/profile.hpp"

using namespace kit;
using namespace kit::family53;

namespace {

formula_layout layout_of(const std::uint8_t* data, std::size_t size)
{
    formula_layout l;
    for (unsigned p = 0; p < l.modules.size(); ++p) {
        const std::uint8_t b = p < size ? data[p] : 0;
        l.modules[p].kind = b & 3;
        for (unsigned i = 0; i < (b >> 3) % 17; ++i)
            l.modules[p].inputs.push_back({static_cast<int>(16 * p + i), (b & 4) != 0});
    }
    for (unsigned k = 0; k < l.extern_kinds.size(); ++k)
        l.extern_kinds[k] = static_cast<std::uint8_t>(k < size ? data[k] % 3 : 0);
    return l;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz53::bind_for_run(::korda53_2ln::profile);
    // Exactly as long as the input: a read past it is a fault the sanitizer reports.
    const std::vector<std::uint8_t> bytes(data, data + size);

    // A record read and written again is stable from then on. (The first pass may change it: a
    // text the controller's characters cannot show, tokens that run together in the text form.)
    if (size >= calc_input::RECORD_SIZE) {
        try {
            calc_input c;
            c.unpack(bytes.data(), static_cast<unsigned>(size), ::korda53_2ln::firmware::v1_11);
            std::vector<std::uint8_t> once(calc_input::RECORD_SIZE), twice(calc_input::RECORD_SIZE);
            c.pack(once.data(), calc_input::RECORD_SIZE, ::korda53_2ln::firmware::v1_11);
            calc_input back;
            back.unpack(once.data(), calc_input::RECORD_SIZE, ::korda53_2ln::firmware::v1_11);
            back.pack(twice.data(), calc_input::RECORD_SIZE, ::korda53_2ln::firmware::v1_11);
            if (once != twice)
                std::abort();
        } catch (const exception&) {
            // a record holding no number, or a formula longer than the record's room
        }
    }

    // A condition the image cannot hold (set points read for a discrete external channel) is
    // dropped by the first pack; from then on the formula and its image stay as they are.
    const formula_layout layout = layout_of(data, size);
    out_formula f;
    f.unpack(bytes.data(), size, layout);
    std::vector<std::uint8_t> image(size);
    f.pack(image.data(), image.size(), layout);
    out_formula once, twice;
    once.unpack(image.data(), image.size(), layout);
    std::vector<std::uint8_t> again(size);
    once.pack(again.data(), again.size(), layout);
    twice.unpack(again.data(), again.size(), layout);
    if (!(twice == once) || again != image)
        std::abort();

    out_algo a;
    a.resize(size % 101);
    a.unpack(bytes.data(), size);
    std::vector<std::uint8_t> blocks(size);
    a.pack(blocks.data(), blocks.size());
    out_algo b;
    b.resize(a.size());
    b.unpack(blocks.data(), blocks.size());
    if (!(b == a))
        std::abort();
    return 0;
}
