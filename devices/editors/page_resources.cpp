#include "editors/page_resources.hpp"

#include "common/device.hpp"
#include "platform/sys/resources.hpp"

#include <algorithm>

namespace kit {

namespace sys = platform::sys;

namespace {

const char anchor = 0;

// A module name as the program's module files carry it: letters, digits, "_" and "-".
bool is_module_name(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

} // namespace

sys::module_handle this_module()
{
    return sys::module_of(&anchor);
}

std::optional<std::string> load_page_resource(sys::module_handle self, std::string_view url,
                                              const std::vector<sys::module_handle>& installed)
{
    constexpr std::string_view scheme = "res:";
    if (url.substr(0, scheme.size()) != scheme)
        return std::nullopt;
    std::string_view file = url.substr(scheme.size());
    sys::module_handle module = self;
    if (const auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) {
        const std::string_view name = file.substr(0, slash);
        file = file.substr(slash + 1);
        if (!is_module_name(name))
            return std::nullopt;
        const auto it = std::find_if(installed.begin(), installed.end(),
                                     [&](sys::module_handle m) { return sys::module_path(m).stem() == name; });
        if (it == installed.end())
            return std::nullopt;
        module = *it;
    }
    std::string_view name = file, type = "HTML";
    if (const auto dot = file.rfind('.'); dot != std::string_view::npos) {
        name = file.substr(0, dot);
        type = file.substr(dot + 1);
        if (type.size() == 3 && (type[0] | 0x20) == 'h' && (type[1] | 0x20) == 't' && (type[2] | 0x20) == 'm')
            type = "HTML";
    }
    if (name.empty())
        return std::nullopt;
    const auto bytes = sys::find_resource(module, type, name);
    if (bytes.empty())
        return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> load_page_resource(sys::module_handle self, std::string_view url)
{
    const auto& loaded = device::factory::modules();
    return load_page_resource(self, url, std::vector<sys::module_handle>(loaded.begin(), loaded.end()));
}

} // namespace kit
