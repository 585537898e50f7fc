/*
 * Turns the text of an accelerator table into entries of key, modifiers and command, and looks up
 * the command of a pressed key. load() fetches the resource and hands it to parse(), which splits
 * it into lines and reads each key with parse_key(). Entries are only ever added, so several
 * tables can be loaded one after another, and find() returns the first that matches.
 */
#include "platform/win/accelerators.hpp"

#include "platform/dom/constants.hpp"
#include "platform/sys/resources.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform::win {

namespace {

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Expects upper case, as parse_key() passes it. Letters and digits have their character code as
// virtual key, so "N" gives 0x4E.
std::optional<unsigned> key_code(const std::string& k)
{
    if (k.size() == 1 && (std::isalnum(static_cast<unsigned char>(k[0]))))
        return static_cast<unsigned>(k[0]);
    if (k.size() >= 2 && k[0] == 'F') {
        unsigned n = 0;
        auto [p, ec] = std::from_chars(k.data() + 1, k.data() + k.size(), n);
        // The whole rest must be a number from 1 to 24: "F5" gives 0x74, while "F25" and "F5X"
        // find no name below either and give nullopt. "F" alone was taken as a letter above.
        if (ec == std::errc() && p == k.data() + k.size() && n >= 1 && n <= 24)
            return 0x6F + n; // VK_F1 = 0x70
    }
    static const std::pair<const char*, unsigned> names[] = {
        {"INS", 0x2D},   {"INSERT", 0x2D},    {"DEL", 0x2E},  {"DELETE", 0x2E}, {"BACK", 0x08},
        {"BKSP", 0x08},  {"BACKSPACE", 0x08}, {"TAB", 0x09},  {"ENTER", 0x0D},  {"ESC", 0x1B},
        {"SPACE", 0x20}, {"HOME", 0x24},      {"END", 0x23},  {"LEFT", 0x25},   {"UP", 0x26},
        {"RIGHT", 0x27}, {"DOWN", 0x28},      {"PGUP", 0x21}, {"PGDN", 0x22},
    };
    for (auto& [name, vk] : names)
        if (k == name)
            return vk;
    return std::nullopt;
}

} // namespace

std::optional<std::pair<unsigned, unsigned>> accel_table::parse_key(std::string_view text)
{
    unsigned mods = 0;
    std::string rest = upper(text);
    for (;;) {
        // Searching from the second character leaves a "+" at the start as part of the key.
        // "CTRL+SHIFT+F6" is cut twice and leaves "F6"; "CTRL++" leaves "+", which key_code() does
        // not know.
        const auto plus = rest.find('+', 1);
        if (plus == std::string::npos)
            break;
        const std::string m = rest.substr(0, plus);
        if (m == "CTRL")
            mods |= htmlayout::CONTROL_KEY_PRESSED;
        else if (m == "SHIFT")
            mods |= htmlayout::SHIFT_KEY_PRESSED;
        else if (m == "ALT")
            mods |= htmlayout::ALT_KEY_PRESSED;
        else
            return std::nullopt;
        rest = rest.substr(plus + 1);
    }
    auto vk = key_code(rest);
    if (!vk)
        return std::nullopt;
    return std::make_pair(*vk, mods);
}

void accel_table::parse(std::string_view text)
{
    while (!text.empty()) {
        const auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // The rest is advanced before the line is looked at, so each continue below still moves
        // on. A last line without a line end is read too.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string_view::npos)
            continue;
        auto key = parse_key(line.substr(0, tab));
        unsigned id = 0;
        const std::string_view num = line.substr(tab + 1);
        auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), id);
        // The id must fill the rest of the line; a trailing space or comment makes the line be
        // skipped.
        if (key && ec == std::errc() && p == num.data() + num.size())
            add(key->first, key->second, id);
    }
}

bool accel_table::load(platform::sys::module_handle module, std::string_view name)
{
    auto bytes = platform::sys::find_resource(module, "ACCEL", name);
    // An empty resource counts as missing, and the entries already there stay.
    if (bytes.empty())
        return false;
    parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
}

std::optional<unsigned> accel_table::find(unsigned vk, unsigned modifiers) const
{
    // Other state bits are dropped, but the three modifiers must match exactly: Ctrl+Shift+N does
    // not find an entry for Ctrl+N.
    modifiers &= htmlayout::CONTROL_KEY_PRESSED | htmlayout::SHIFT_KEY_PRESSED | htmlayout::ALT_KEY_PRESSED;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const entry& e) { return e.vk == vk && e.modifiers == modifiers; });
    if (it == entries_.end())
        return std::nullopt;
    return it->command;
}

} // namespace platform::win
