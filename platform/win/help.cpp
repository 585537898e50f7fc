#include "platform/win/help.hpp"

#include <system_error>
#include <utility>

namespace platform::win {

namespace {

help_handler& installed()
{
    static help_handler h;
    return h;
}

} // namespace

void set_help_handler(help_handler h)
{
    installed() = std::move(h);
}

bool show_help(const std::filesystem::path& file, const std::wstring& topic)
{
    std::error_code ec;
    if (!installed() || !std::filesystem::is_regular_file(file, ec))
        return false;
    return installed()(file, topic);
}

} // namespace platform::win
