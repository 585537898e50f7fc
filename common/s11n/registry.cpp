/*
 * Copies a storage tree into a registry key and back, and tests for or deletes keys. Writing goes
 * level by level: childless children become values first, then those with children become subkeys,
 * and reading rebuilds the tree in the same order. Integer texts travel as DWORD or QWORD and come
 * back as signed decimal text. System errors in reading and writing are rethrown with a prefix,
 * while the test and the deletion answer false.
 */
#include "common/s11n/registry.hpp"

#include "platform/sys/registry.hpp"

#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace s11n::registry {

namespace {

using platform::sys::reg_data;
using platform::sys::reg_key;
using platform::sys::reg_root;
using platform::sys::reg_value;

const std::wstring read_prefix = L"s11n::registry read error";
const std::wstring write_prefix = L"s11n::registry write error";

std::pair<reg_root, std::wstring> split_path(const std::wstring& path)
{
    static const std::map<std::wstring, reg_root> roots = {
        {L"", reg_root::current_user}, {L"HKCR", reg_root::classes_root},  {L"HKCU", reg_root::current_user},
        {L"HKU", reg_root::users},     {L"HKLM", reg_root::local_machine},
    };
    // "HKLM\Software" gives the machine root and "Software"; "HKLM" without a backslash is a key
    // name under the current user. A leading backslash is dropped through the empty entry.
    const auto slash = path.find(L'\\');
    if (slash != std::wstring::npos) {
        if (auto it = roots.find(path.substr(0, slash)); it != roots.end())
            return {it->second, path.substr(slash + 1)};
    }
    return {reg_root::current_user, path};
}

// The decimal integer of a text, read as the storage tree reads signed integers.
std::optional<std::int64_t> integer(const std::wstring& text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    // Empty text or a lone sign is no integer and stays a string.
    if (i == text.size())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(text[i] - L'0');
        // Checked before multiplying, so nothing wraps: after 1844674407370955161 a 5 still fits
        // 64 bits, a 6 does not.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!negative && magnitude <= limit)
        return static_cast<std::int64_t>(magnitude);
    // The negative side reaches one further, to -9223372036854775808; negating while unsigned
    // avoids signed overflow.
    if (negative && magnitude <= limit + 1)
        return static_cast<std::int64_t>(0 - magnitude);
    return std::nullopt;
}

reg_data data_of(const s11n::storage& node)
{
    const std::wstring& text = node.value();
    // Comes before the integer test, so bytes that happen to spell a number stay binary.
    if (node.is_binary()) {
        std::vector<std::uint8_t> bytes(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        return bytes;
    }
    if (auto n = integer(text)) {
        // The signed range decides, as DWORDs are read back signed: 3000000000 would fit 32 bits
        // unsigned but goes out as a QWORD.
        if (*n >= std::numeric_limits<std::int32_t>::min() && *n <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(*n));
        return static_cast<std::uint64_t>(*n);
    }
    return text.substr(0, text.find(L'\0'));
}

void write_key(const reg_key& key, const s11n::storage& node)
{
    std::vector<reg_value> values;
    if (!node.empty() && !node.value().empty())
        values.push_back({node.name(), node.value().substr(0, node.value().find(L'\0'))});
    for (const s11n::storage& child : node)
        if (child.empty())
            values.push_back({child.name(), data_of(child)});
    if (!values.empty())
        key.set_values(values);
    for (const s11n::storage& child : node)
        if (!child.empty())
            write_key(key.create_subkey(child.name()), child);
}

void read_key(const reg_key& key, s11n::storage& node)
{
    // Drops only the children; the node's own text stays unless the key has an unnamed value.
    node.clear();
    for (const reg_value& v : key.values()) {
        if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&v.data)) {
            // Forced, as otherwise put would skip an empty value and the child would be lost.
            node.put(v.name, s11n::storage::bytes(bytes->begin(), bytes->end()), true);
            continue;
        }
        // Undoes data_of: a DWORD of 0xFFFFFFFF becomes "-1". A text such as "+7" or "007"
        // therefore comes back as "7".
        std::wstring text;
        if (const auto* s = std::get_if<std::wstring>(&v.data))
            text = s->substr(0, s->find(L'\0'));
        else if (const auto* d = std::get_if<std::uint32_t>(&v.data))
            text = std::to_wstring(static_cast<std::int32_t>(*d));
        else if (const auto* q = std::get_if<std::uint64_t>(&v.data))
            text = std::to_wstring(static_cast<std::int64_t>(*q));
        if (v.name.empty())
            node.set_value(text);
        else
            node.put(v.name, text, true);
    }
    for (const std::wstring& name : key.subkey_names()) {
        auto sub = key.open_subkey(name);
        // A listed subkey that cannot be opened fails the whole read instead of being left out.
        if (!sub)
            throw platform::sys::registry_error(ENOENT, platform::sys::error_text(ENOENT));
        read_key(*sub, node.put_child(name));
    }
}

} // namespace

read_error::read_error(const std::wstring& text) : exception(text)
{}

write_error::write_error(const std::wstring& text) : exception(text)
{}

std::wstring app_reg_key()
{
    return L"Software\\Miralen\\ordik";
}

void write(const std::wstring& path, const s11n::storage& root)
{
    const auto [base, sub] = split_path(path);
    try {
        // Nothing here undoes what was written before an error.
        write_key(reg_key::create(base, sub), root);
    } catch (const platform::sys::sys_error& e) {
        throw write_error(write_prefix + e.text());
    }
}

void read(const std::wstring& path, s11n::storage& root)
{
    const auto [base, sub] = split_path(path);
    try {
        auto key = reg_key::open(base, sub);
        if (!key)
            throw platform::sys::registry_error(ENOENT, platform::sys::error_text(ENOENT));
        // The old children go only once the key is open: a missing key leaves root as it was, but
        // an error further down leaves it partly filled.
        read_key(*key, root);
    } catch (const platform::sys::sys_error& e) {
        throw read_error(read_prefix + e.text());
    }
}

bool exists(const std::wstring& path)
{
    try {
        const auto [base, sub] = split_path(path);
        return reg_key::exists(base, sub);
    } catch (const std::exception&) {
        // False therefore also covers a key that could not be checked.
        return false;
    }
}

bool remove(const std::wstring& path)
{
    try {
        const auto [base, sub] = split_path(path);
        return reg_key::remove(base, sub);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace s11n::registry
