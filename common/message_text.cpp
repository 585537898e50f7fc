#include "common/message_text.hpp"

#include "platform/sys/resources.hpp"

#include <array>
#include <optional>

namespace common {

namespace {

constexpr unsigned message_count = static_cast<unsigned>(msg::count);

const platform::sys::module_handle& own_module()
{
    static const platform::sys::module_handle module = platform::sys::module_of(
        reinterpret_cast<const void*>(static_cast<const std::wstring& (*)(unsigned)>(&message_text)));
    return module;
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
        text = platform::sys::find_string(own_module(), id).value_or(unknown);
    return *text;
}

} // namespace common
