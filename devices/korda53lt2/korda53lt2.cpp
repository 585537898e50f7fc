/*
 * Defines the newer controller type and the importer that brings older documents to it. The device
 * hands out one shared importer, and do_convert walks trends, interface groups and schemes,
 * passing each channel reference to renumber, which rewrites it in place.
 */
#include "korda53lt2.hpp"

#include "family53/channel.hpp"
#include "korda53lt/profile.hpp"

#include <string>
#include <string_view>

namespace korda53lt2 {

namespace family53 = ::kit::family53;

korda53lt2::korda53lt2() : device_body(::korda53lt2::profile)
{}

importer const* korda53lt2::imp() const
{
    static korda53lt_importer const one;
    return &one;
}

// The user's texts say 2.00 while the check takes firmware 1.00, because the older profile offers
// that firmware as release 2.00.
korda53lt_importer::korda53lt_importer()
    : older_importer(L"Файлы конфигурации КОРДА-53.ЛТ версии ПО 2.00", L".oxf",
                     {::korda53lt::class_name, ::korda53lt::firmware::v1_00,
                      L"Файл не является конфигурацией КОРДА-53.ЛТ версии ПО 2.00"})
{}

std::unique_ptr<family53::device_body> korda53lt_importer::do_make_device() const
{
    return std::make_unique<korda53lt2>();
}

namespace {

using node_t = s11n::storage;

using family53::older_nodes::child;
using family53::older_nodes::each;

// A node holding a channel number (`plus_one`: the number + 1, 0 for none) in the older numbering,
// renumbered; what is no number is left to the load to report.
void renumber(node_t& v, bool plus_one)
{
    // Zero must leave before the subtraction below: the numbers are unsigned, and 0 - 1 would wrap
    // to the largest value.
    const std::optional<unsigned> number = family53::older_nodes::whole_number(v);
    if (!number || (plus_one && *number == 0))
        return;
    unsigned const n = *number;
    unsigned const code = plus_one ? n - 1 : n;
    // The code is looked up without the added one, which is put back afterwards: a stored 5 is
    // looked up as code 4.
    unsigned const chan = family53::from_old_code(code, ::korda53lt2::profile);
    v.set_value(std::to_wstring(plus_one ? chan + 1 : chan));
}

} // namespace

void korda53lt_importer::do_convert(s11n::storage& root) const
{
    if (node_t* trends = child(root, L"trends"))
        each(*trends, L"trend", [](node_t& t) {
            if (node_t* c = child(t, L"chan"))
                renumber(*c, false);
        });
    if (node_t* ifaces = child(root, L"ifaces")) {
        if (node_t* bars = child(*ifaces, L"bars"))
            each(*bars, L"group", [](node_t& g) { each(g, L"bar", [](node_t& b) { renumber(b, true); }); });
        if (node_t* analog = child(*ifaces, L"analog"))
            each(*analog, L"group", [](node_t& g) { each(g, L"analog", [](node_t& c) { renumber(c, true); }); });
    }
    if (node_t* mschs = child(root, L"mschs"))
        each(*mschs, L"msch", [](node_t& m) {
            each(m, L"element", [](node_t& e) {
                if (node_t* c = child(e, L"chan"))
                    renumber(*c, false);
                // The same element keeps its single "chan" as a bare code but its "chans" as code
                // plus one, hence the different flags.
                each(e, L"chans", [](node_t& c) { renumber(c, true); });
            });
        });
}

} // namespace korda53lt2
