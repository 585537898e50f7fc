// Any text as a КОРДА-77 output formula of some type: it is read or refused with
// logic_text_error, it sets only the bits its slots can hold, and the groups written out again
// read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "family42/out_logic.hpp"
#include "korda77/out_grammars.hpp"
#include "platform/sys/utf8.hpp"

using namespace korda77;

namespace {

// Inputs 0-71, module outputs 72-116, timers 117-126, network channels 127-190.
std::wstring name_of(unsigned slot)
{
    // Slots count from 0 and names from 1: slot 71 is input 72, slot 72 is W1, slot 117 is timer 1
    // and slot 190 is network channel 64.
    if (slot < 72)
        return L"Вход " + std::to_wstring(slot + 1);
    if (slot < 117)
        return L"Выход W" + std::to_wstring(slot - 71);
    if (slot < 127)
        return L"Таймер " + std::to_wstring(slot - 116);
    return L"Сетевой " + std::to_wstring(slot - 126);
}

// One slot may give up to three terms, one for each bit set, so a channel and its two limits can
// stand side by side in a group.
std::wstring group_text(std::vector<std::uint8_t> const& g, std::wstring const& word)
{
    std::wstring t;
    // The operator goes in only when t already holds a term, so none leads or trails.
    auto add = [&](std::wstring const& term) { t += (t.empty() ? L"" : L" " + word + L" ") + term; };
    for (unsigned s = 0; s < g.size(); ++s) {
        if (g[s] & FORMULA_SELF)
            add(name_of(s));
        if (g[s] & FORMULA_LOW)
            add(name_of(s) + L"↓");
        if (g[s] & FORMULA_HIGH)
            add(name_of(s) + L"↑");
    }
    // An empty group is written as (0), which keeps both brackets in the printed formula.
    return L"(" + (t.empty() ? L"0" : t) + L")";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned type = data[0] % 5;
    const std::wstring text =
        platform::sys::utf8_to_wide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    formula_groups groups;
    try {
        groups = parse_formula_text(text, type);
    } catch (const kit::logic_text_error&) {
        return 0;
    }
    for (auto const& g : groups) {
        if (g.size() != FORMULA_SLOTS)
            std::abort();
        // Inputs may hold all three bits, slots 72-190 only FORMULA_SELF, and slots from 191 on
        // must stay zero, as name_of() would number them as network channels past 64.
        for (unsigned s = 0; s < FORMULA_SLOTS; ++s)
            if ((g[s] & ~(FORMULA_SELF | FORMULA_LOW | FORMULA_HIGH)) || (s >= 72 && (g[s] & ~FORMULA_SELF))
                || (s >= 191 && g[s]))
                std::abort();
    }
    // The words depend on the type, so the printed text must be parsed with that same type.
    const kit::family42::formula_operators words(type);
    const std::wstring printed =
        group_text(groups[0], words.group1) + L" " + words.join + L" " + group_text(groups[1], words.group2);
    formula_groups back;
    try {
        back = parse_formula_text(printed, type);
    } catch (const kit::logic_text_error&) {
        std::abort();
    }
    // Groups hold bits by slot, so term order and repeats in the input text leave no trace and a
    // plain comparison is enough.
    if (back != groups)
        std::abort();
    return 0;
}
