// Any text as a КОРДА-77 output algorithm of some count: it is read or refused with
// logic_text_error, every argument it reads names a channel of its own kind, and the blocks
// written out again read back the same.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "korda77/out_grammars.hpp"
#include "platform/sys/utf8.hpp"

using namespace korda77;

namespace {

using blocks = std::array<algo_text_block, ALGO_BLOCKS>;

// Inputs 1-72, module outputs 98-142, timers 143-152, network channels 153-216, blocks 217-252.
bool valid(algo_text_block::argument const& a)
{
    // A limit mark (1 or 2) belongs to inputs only: value 72 may carry one, while 98 or the empty
    // argument 0 may not.
    if (a.limits > 2 || (a.limits && (a.value == 0 || a.value > 72)))
        return false;
    // Zero passes as the empty argument; 73-97 is a gap that no channel kind covers.
    return a.value <= 72 || (a.value >= 98 && a.value <= 252);
}

// Expects an argument that valid() has passed: the second branch tests only v <= 142, so a value
// from the gap would wrap in v - 97. Each kind is numbered from 1 again: 98 gives W1, 142 gives
// W45, 143 gives timer 1 and 217 gives block 1.
std::wstring text_of(algo_text_block::argument const& a)
{
    // The negation is written before an empty argument too, since same() compares it even when the
    // value is 0.
    std::wstring t = a.inverted ? L"не " : L"";
    const std::uint32_t v = a.value;
    if (v == 0)
        return t + L"0";
    if (v <= 72)
        t += L"Вход " + std::to_wstring(v) + (a.limits == 1 ? L"↓" : a.limits == 2 ? L"↑" : L"");
    else if (v <= 142)
        t += L"Выход W" + std::to_wstring(v - 97);
    else if (v <= 152)
        t += L"Таймер " + std::to_wstring(v - 142);
    else if (v <= 216)
        t += L"Сетевой " + std::to_wstring(v - 152);
    else
        t += L"Алг " + std::to_wstring(v - 216);
    return t;
}

// Places blocks by index, so their order in the text does not matter; a repeated index keeps its
// last block, an unnamed one the default.
blocks folded(std::vector<algo_text_block> const& read)
{
    blocks b{};
    for (auto const& x : read)
        b[x.index] = x;
    return b;
}

bool same(algo_text_block const& x, algo_text_block const& y)
{
    auto eq = [](algo_text_block::argument const& a, algo_text_block::argument const& b) {
        return a.value == b.value && a.limits == b.limits && a.inverted == b.inverted;
    };
    return x.index == y.index && x.type == y.type && eq(x.args[0], y.args[0]) && eq(x.args[1], y.args[1]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // Runs from 0 to ALGO_BLOCKS + 1, so a count of none and one past the array are tried too.
    const unsigned count = data[0] % (ALGO_BLOCKS + 2);
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::vector<algo_text_block> read;
    try {
        read = parse_algo_text(text, count);
    } catch (const kit::logic_text_error&) {
        return 0;
    }
    static const wchar_t* const kinds[] = {L"или", L"и", L"искл. или", L"триггер"};
    std::wstring printed;
    for (auto const& b : read) {
        // These checks come before the printing because type indexes the four words of kinds and
        // text_of() relies on valid(); the index bound also protects folded(read).
        if (b.index >= ALGO_BLOCKS || b.type > 3 || !valid(b.args[0]) || !valid(b.args[1]))
            std::abort();
        printed += L"Алг " + std::to_wstring(b.index + 1) + L"(" + text_of(b.args[0]) + L" " + kinds[b.type] + L" "
                   + text_of(b.args[1]) + L"); ";
    }
    std::vector<algo_text_block> back;
    try {
        // The same count is used again, so a refusal here means that the printed form of accepted
        // blocks is not readable.
        back = parse_algo_text(printed, count);
    } catch (const kit::logic_text_error&) {
        std::abort();
    }
    const blocks a = folded(read), b = folded(back);
    for (unsigned j = 0; j < ALGO_BLOCKS; ++j)
        if (!same(a[j], b[j]))
            std::abort();
    return 0;
}
