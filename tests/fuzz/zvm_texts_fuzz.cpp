// Any text as a ЗВМ-12/24 output formula of each type or as an output algorithm, in or out of
// master mode: it is read or refused with its error and leaves the trigger as it was, and what
// it prints reads back to the same value and text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family77/signal_triggers.hpp"
#include "zvm/zvm_triggers.hpp"
#include "platform/sys/utf8.hpp"

using kit::family77::signal_algo;
using ::zvm::zvm_formula;
using ::zvm::zvm_triggers;

namespace {

template <class Trigger>
void check(Trigger blank, std::wstring const& text)
{
    Trigger t = blank;
    try {
        t.set_str(text);
    } catch (typename Trigger::error const&) {
        if (!(t == blank))
            std::abort();
        return;
    }
    Trigger back = blank;
    try {
        back.set_str(t.str());
    } catch (typename Trigger::error const&) {
        std::abort();
    }
    if (back.str() != t.str())
        std::abort();
}

} // namespace

// Byte 0: bit 0 algorithm, bit 1 master mode, bits 2-3 the formula type.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return 0;
    bool const master = data[0] & 2;
    std::wstring const text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<char const*>(data + 1), size - 1));
    if (data[0] & 1) {
        signal_algo a(zvm_triggers);
        a.set_master_mode(master);
        check(a, text);
        return 0;
    }
    zvm_formula f(zvm_triggers);
    f.set_type(zvm_formula::type_t(::zvm::zvm_formula_type_definition::value_type(data[0] >> 2 & 3)));
    f.set_master_mode(master);
    f.set_inp(0, 3, true);
    check(f, text);
    if (f.pack().size() != 134)
        std::abort();
    return 0;
}
