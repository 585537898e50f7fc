#include "platform/win/module_resources.hpp"

#include "platform/sys/resources.hpp"

namespace platform::win {

std::optional<std::string> module_resources::do_load_data(htmlayout::view&, const std::string& url)
{
    if (url.rfind("res:", 0) != 0)
        return std::nullopt;
    const std::string file = url.substr(4);
    const auto dot = file.rfind('.');
    if (dot == std::string::npos)
        return std::nullopt;
    auto bytes = platform::sys::find_resource(module_, file.substr(dot + 1), file.substr(0, dot));
    if (bytes.empty())
        return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

} // namespace platform::win
