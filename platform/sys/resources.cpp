/*
 * Keeps one process-wide map from module handle to the resource tables registered for it, and
 * answers lookups by type and name or by string ID. Registration objects put their table in on
 * construction and take it out on destruction; lookups walk the tables in stored order, so that
 * order decides which of two equal names is served. String tables are parsed into a per-module map
 * by the first string lookup, and each registration or removal marks that map stale.
 */
#include "platform/sys/resources.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace platform::sys {

namespace {

// Borrows the array of entries, which must outlive its registration. The array's address is also
// the identity by which the table is removed.
struct table {
    const resource_entry* entries;
    std::size_t count;
    table_owner owner;
};

struct module_tables {
    // The module's own tables first, then its kits'.
    std::vector<table> tables;
    // Parsed string tables, filled on first use.
    bool strings_parsed = false;
    // Meaningful only while strings_parsed is true; old contents stay until find_string clears
    // them.
    std::unordered_map<unsigned, std::wstring> strings;
};

// A function-local static, so a registration that runs during static initialisation finds the map
// ready. The map is complete before such a registration's constructor returns, and is therefore
// destroyed after it.
std::map<module_handle, module_tables>& registry()
{
    static std::map<module_handle, module_tables> tables;
    return tables;
}

// The size test must come first: std::equal reads as many characters of B as A has. Only A-Z are
// folded, whatever the locale; other bytes must match exactly.
bool iequal(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Looks up without inserting, so asking about an unknown module leaves no empty record behind.
module_tables* tables_of(module_handle module)
{
    if (module == nullptr)
        module = executable_module();
    auto it = registry().find(module);
    return it == registry().end() ? nullptr : &it->second;
}

// Works on the UTF-8 bytes before widening; a backslash byte never occurs inside a multi-byte
// character. A backslash at the very end is kept as it is.
std::wstring unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            char n = text[++i];
            switch (n) {
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            case '\\': c = '\\'; break;
            default:
                // An unknown escape keeps its backslash: \q stays two characters.
                out.push_back('\\');
                c = n;
                break;
            }
        }
        out.push_back(c);
    }
    return utf8_to_wide(out);
}

// Adds to INTO and overwrites equal IDs, so the last definition wins, both within one text and
// across calls. Lines without a tab or with a non-numeric ID are skipped.
void parse_strings(std::string_view text, std::unordered_map<unsigned, std::wstring>& into)
{
    while (!text.empty()) {
        auto eol = text.find('\n');
        // On a last line without a newline EOL is npos, and substr then takes all that is left.
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        auto tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        unsigned id = 0;
        // A line that starts with a tab has no ID and is rejected here, since the loop below would
        // find no bad character.
        bool digits = tab > 0;
        for (char c : line.substr(0, tab)) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            id = id * 10 + static_cast<unsigned>(c - '0');
        }
        if (digits)
            into[id] = unescape(line.substr(tab + 1));
    }
}

} // namespace

resource_table_registration::resource_table_registration(const void* anchor, const resource_entry* entries,
                                                         std::size_t count, table_owner owner)
    : module_(module_of(anchor)), entries_(entries)
{
    auto& tables = registry()[module_];
    // An own table goes before the first kit table, a kit's at the end. With own A and kit K
    // present, a new own B gives A, B, K.
    auto at = owner == table_owner::own ? std::find_if(tables.tables.begin(), tables.tables.end(),
                                                       [](const table& t) { return t.owner == table_owner::kit; })
                                        : tables.tables.end();
    tables.tables.insert(at, {entries, count, owner});
    tables.strings_parsed = false;
}

resource_table_registration::~resource_table_registration()
{
    auto it = registry().find(module_);
    if (it == registry().end())
        return;
    auto& tables = it->second.tables;
    std::erase_if(tables, [this](const table& t) { return t.entries == entries_; });
    it->second.strings_parsed = false;
    // Dropping the emptied record makes has_resources false again for this handle.
    if (tables.empty())
        registry().erase(it);
}

// The span points into the registered data without a copy. An entry of zero length gives the same
// empty span as a missing one.
std::span<const unsigned char> find_resource(module_handle module, std::string_view type, std::string_view name)
{
    const module_tables* tables = tables_of(module);
    if (tables == nullptr)
        return {};
    for (const table& t : tables->tables)
        for (std::size_t i = 0; i < t.count; ++i) {
            const resource_entry& e = t.entries[i];
            // The null test comes first because a string_view cannot be made from a null pointer.
            if (e.type != nullptr && iequal(e.type, type) && iequal(e.name, name))
                return {e.begin, static_cast<std::size_t>(e.end - e.begin)};
        }
    return {};
}

// When names differ only in case, the spelling met first is the one listed.
std::vector<std::string> resource_names(module_handle module, std::string_view type)
{
    std::vector<std::string> names;
    const auto listed = [&](std::string_view name) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return iequal(n, name); });
    };
    if (const module_tables* tables = tables_of(module))
        for (const table& t : tables->tables)
            for (std::size_t i = 0; i < t.count; ++i) {
                const resource_entry& e = t.entries[i];
                if (e.type != nullptr && iequal(e.type, type) && !listed(e.name))
                    names.emplace_back(e.name);
            }
    return names;
}

std::optional<std::wstring> find_string(module_handle module, unsigned id)
{
    module_tables* tables = tables_of(module);
    if (tables == nullptr)
        return std::nullopt;
    if (!tables->strings_parsed) {
        // Without this, strings of a table that has since been removed would still be found.
        tables->strings.clear();
        // Kits' tables first, so that the module's own strings replace theirs.
        for (auto t = tables->tables.rbegin(); t != tables->tables.rend(); ++t)
            for (std::size_t i = 0; i < t->count; ++i) {
                const resource_entry& e = t->entries[i];
                if (e.type != nullptr && iequal(e.type, "STRINGS"))
                    parse_strings({reinterpret_cast<const char*>(e.begin), static_cast<std::size_t>(e.end - e.begin)},
                                  tables->strings);
            }
        tables->strings_parsed = true;
    }
    auto it = tables->strings.find(id);
    if (it == tables->strings.end())
        return std::nullopt;
    return it->second;
}

// Presence in the map is enough, as the destructor erases a module with its last table.
bool has_resources(module_handle module)
{
    return tables_of(module) != nullptr;
}

} // namespace platform::sys
