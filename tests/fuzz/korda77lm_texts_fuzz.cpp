// Any text as a КОРДА-77.ЛМ algorithm or on/off formula, by the first byte: it is read or refused
// with the record's error, an algorithm's operands name only channels of the controller, and the
// text of what is read reads back into the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "model/out_algo.hpp"
#include "model/out_formula.hpp"
#include "korda77lm/profile.hpp"
#include "model/module_profile.hpp"
#include "platform/sys/utf8.hpp"

using namespace kit;

namespace {

// The module's profile, as its init binds it, for the whole run.
module_profile_guard const bound{korda77lm::channels};

// A text read prints a text that reads back to the same print (an algorithm) or the same record
// (a formula); a refused text is no fault.
template <class R, class Error>
void reads_back(R const& empty, std::wstring const& text)
{
    R r = empty;
    try {
        r.set_str(text);
    } catch (const Error&) {
        return;
    }
    R back = empty;
    try {
        back.set_str(r.str());
    } catch (const Error&) {
        std::abort();
    }
    if constexpr (std::is_same_v<R, out_algo>) {
        if (back.str() != r.str())
            std::abort();
        for (unsigned k = 0; k < out_algo::MAX_BLOCKS; ++k)
            for (const auto& arg : r[k].args)
                if (arg.channel > 338)
                    std::abort();
    } else if (!(back == r)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (data[0] % 4 == 0) {
        out_algo a;
        a.resize(1u + data[0] / 4u % out_algo::MAX_BLOCKS);
        reads_back<out_algo, out_algo::error>(a, text);
    } else {
        out_formula f;
        f.set_type(formula_type_definition::value_type(data[0] % 4 - 1));
        reads_back<out_formula, out_formula::error>(f, text);
    }
    return 0;
}
