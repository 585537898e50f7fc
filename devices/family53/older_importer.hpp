#pragma once
// A reader of configuration documents of an older device type of the family: XML documents whose
// "device" names that type and whose modification carries its one firmware version. The document
// is renamed to the module's device at that device's version and loaded into a new device.

#include "family53/version.hpp"
#include "common/importer.hpp"
#include "common/s11n/storage.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kit::family53 {

class device_body;

// The older documents an importer takes: their device type, their exact version and the error
// text for any other document; with a newest version, every version from the first to it, compared
// by the major and then the minor byte, whatever the sign and type.
struct older_documents {
    wchar_t const* device;
    firmware_version version = no_version;
    wchar_t const* not_older;
    firmware_version newest = no_version;
};

// What a conversion step reads and changes in the older document.
namespace older_nodes {

// The first child of that name, or none.
inline s11n::storage* child(s11n::storage& n, std::wstring_view name)
{
    auto it = n.find(name);
    return it == n.end() ? nullptr : &*it;
}

// The children of that name, in order; `f` takes the child, and its index among them if it asks.
template <class F>
void each(s11n::storage& n, std::wstring_view name, F f)
{
    unsigned i = 0;
    for (s11n::storage& c : n)
        if (c.name() == name) {
            if constexpr (std::is_invocable_v<F&, s11n::storage&, unsigned>)
                f(c, i);
            else
                f(c);
            ++i;
        }
}

// The node's value when it is a whole number of digits alone that fits 32 bits, as the load takes
// it; what is none is left to the load to report.
inline std::optional<unsigned> whole_number(s11n::storage const& v)
{
    std::wstring const& text = v.value();
    if (text.empty() || text.size() > 10 || text.find_first_not_of(L"0123456789") != std::wstring::npos)
        return std::nullopt;
    unsigned long long const n = std::stoull(text);
    if (n > 0xFFFFFFFFull)
        return std::nullopt;
    return unsigned(n);
}

} // namespace older_nodes

class older_importer : public importer {
public:
    older_importer(std::wstring const& descr, std::wstring const& ext, older_documents const& older);

    std::unique_ptr<device> read_config(std::istream& in, process_hook& hook) const override;

private:
    // A new device of the module, with its default modification.
    virtual std::unique_ptr<device_body> do_make_device() const = 0;
    // Turns what the older type stores otherwise into this module's form, between the check and the
    // load; throws `importer::error` for what it cannot carry over.
    virtual void do_convert(s11n::storage&) const {}

    older_documents older_;
};

} // namespace kit::family53
