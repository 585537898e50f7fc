// Any bytes: read as a document, and whatever was read writes and reads back; a search by name
// in the tree read, and in its copy, finds the first child of that name (none for a name no child
// has), and every value's string holds its characters.
#include "common/s11n/xml.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

void check_lookups(const s11n::storage& node)
{
    std::vector<const s11n::storage*> children;
    for (const s11n::storage& child : node)
        children.push_back(&child);
    // Asked in order, then backwards: a search goes on from where the last one ended.
    const std::size_t n = children.size();
    for (std::size_t k = 0; k < 2 * n; ++k) {
        const s11n::storage& child = *children[k < n ? k : 2 * n - 1 - k];
        const s11n::storage* first = nullptr;
        for (const s11n::storage& other : node)
            if (other.name() == child.name()) {
                first = &other;
                break;
            }
        if (&*node.find(child.name()) != first)
            std::abort();
    }
    for (const s11n::storage* child : children) {
        if (child->value() != child->value_view())
            std::abort();
        check_lookups(*child);
    }
    // A name the search is not asked before: it finds the first child of that name, or none.
    const std::wstring absent = node.name() + L"\u0416";
    auto it = node.begin();
    while (it != node.end() && it->name() != absent)
        ++it;
    if (node.find(absent) != it)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    s11n::storage root;
    try {
        s11n::xml::read(in, root);
    } catch (const s11n::xml::read_error&) {
        return 0;
    }
    check_lookups(root);
    check_lookups(s11n::storage(root));
    std::ostringstream out;
    try {
        s11n::xml::write(out, root);
    } catch (const s11n::xml::write_error&) {
        return 0; // a name or character that only a foreign encoding carried
    }
    std::istringstream again(out.str());
    s11n::storage back;
    s11n::xml::read(again, back); // must not throw: our own output
    return 0;
}
