#pragma once
// Resources embedded into a deliverable at build time, looked up by module, type and name.

#include "platform/sys/module.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sys {

// One row of a generated resource table.
struct resource_entry {
    const char* type;
    const char* name;
    const unsigned char* begin;
    const unsigned char* end;
};

// Whose a table is: the deliverable's own, or a kit's it was built with.
enum class table_owner { own, kit };

// Made by the generated table of each deliverable: registers the table under the
// deliverable's module handle while it is loaded. The module's own tables answer before
// its kits' tables, whatever order the registrations ran in.
class resource_table_registration {
public:
    resource_table_registration(const void* anchor, const resource_entry* entries, std::size_t count,
                                table_owner owner = table_owner::own);
    ~resource_table_registration();
    resource_table_registration(const resource_table_registration&) = delete;
    resource_table_registration& operator=(const resource_table_registration&) = delete;

private:
    module_handle module_;
    const resource_entry* entries_;
};

// The bytes of resource NAME of TYPE in MODULE (null: the executable), names and types
// compared without regard to ASCII case; empty when missing. A name in both the module's own
// table and a kit's is served from the module's.
std::span<const unsigned char> find_resource(module_handle module, std::string_view type, std::string_view name);

// String ID of the module's string tables (resources of type STRINGS), the module's own before
// its kits': nullopt when absent.
// A table is UTF-8 text, one "ID<tab>text" a line, with \n, \r, \t and \\ escapes; '#' starts a comment line.
std::optional<std::wstring> find_string(module_handle module, unsigned id);

// Names of the module's resources of a type, its own tables' first, then its kits'; a name
// in more than one table is listed once.
std::vector<std::string> resource_names(module_handle module, std::string_view type);

// Whether any table is registered for the module.
bool has_resources(module_handle module);

} // namespace platform::sys
