#pragma once
// "res:" URLs of the editor pages: resources embedded in the module itself or in an installed
// module named by its module name ("res:<module>/global.css"). Nothing else is ever read: no
// file path, whatever the URL holds.

#include "platform/sys/module.hpp"

#include <optional>
#include <vector>
#include <string>
#include <string_view>

namespace kit {

// The module this code is compiled into (the executable for the kit's tests).
platform::sys::module_handle this_module();

// The bytes of a "res:" URL: "res:NAME.EXT" is resource NAME of type EXT ("htm", "html" and no
// extension: HTML) of module self; "res:MODULE/NAME.EXT" (or with "\") that of the installed
// module of that name, found among installed. Nullopt for any other URL and for a missing or
// empty resource.
std::optional<std::string> load_page_resource(platform::sys::module_handle self, std::string_view url,
                                              const std::vector<platform::sys::module_handle>& installed);
// The same among the modules the device factory loaded.
std::optional<std::string> load_page_resource(platform::sys::module_handle self, std::string_view url);

} // namespace kit
