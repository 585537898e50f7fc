/*
 * Fetches a message from the string resources on first request and keeps it for the rest of the
 * run, so returned references stay valid.
 */
#include "app/message_text.hpp"

#include "platform/sys/resources.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr unsigned message_count = static_cast<unsigned>(msg::count);
constexpr unsigned first_filter = static_cast<unsigned>(msg::html_filter);
constexpr unsigned last_filter = static_cast<unsigned>(msg::oxf_filter);

std::wstring load(unsigned id)
{
    // The address of message_text selects the module whose strings are searched; the cast picks
    // one overload.
    auto text = platform::sys::find_string(platform::sys::module_of(reinterpret_cast<const void*>(
                                               static_cast<const std::wstring& (*)(unsigned)>(&message_text))),
                                           id);
    if (!text)
        return L"unknown string";
    // Relies on the filter ids being contiguous in msg.
    if (id >= first_filter && id <= last_filter) {
        // Pieces are kept tab-separated in the table.
        std::replace(text->begin(), text->end(), L'\t', L'\0');
        // A\tB becomes A, NUL, B, NUL; the string's own terminator then ends the list.
        text->push_back(L'\0');
    }
    return *text;
}

} // namespace

const std::wstring& message_text(unsigned id)
{
    static std::array<std::optional<std::wstring>, message_count> texts;
    static const std::wstring unknown = L"unknown string";
    if (id >= message_count)
        return unknown;
    auto& text = texts[id];
    if (!text)
        text = load(id);
    return *text;
}
