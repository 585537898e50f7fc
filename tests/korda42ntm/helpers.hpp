#pragma once
// A controller kept in memory with a log of what the device asked of it, a recording hook and
// documents as the program writes them.

#include "korda42ntm.hpp"
#include "family42/out_logic.hpp"
#include "kit/exchange_checks.hpp"
#include "common/s11n/xml.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/format.hpp>

#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace k42_test {

using namespace ::kit::family42;
// The device class, not its module's namespace of the same name.
using ::korda42ntm::korda42ntm;
using bytes = std::vector<unsigned char>;
using ::kit::byte_t;
using test_doubles::mem;
using test_doubles::records;
// The layout of the units built on their own.
inline constexpr profile const& ntm = ::korda42ntm::profile;

// Conditions of one of this type's outputs, speaking its words.
inline out_algo ntm_algo()
{
    out_algo a;
    a.set_words(&ntm.outputs_layout);
    return a;
}

inline out_formula ntm_formula()
{
    out_formula f;
    f.set_words(&ntm.outputs_layout);
    return f;
}

// A controller of this family in memory, its modification that of a new configuration.
class memory_controller : public sim::memory_controller {
public:
    memory_controller() : sim::memory_controller(modif(ntm).raw(), 0x2000) {}
};

using sim::document;
using sim::load_document;
using sim::recording_hook;

inline std::string platform_text(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

// The records a validator holds, each after the name of its source: "source: type cause text".
inline std::vector<std::string> sourced(unit::validator const& v)
{
    std::vector<std::string> out;
    for (auto const& r : v)
        out.push_back(platform_text(r.source()->name()) + ": " + std::to_string(r.type()) + " "
                      + std::to_string(r.cause()) + " " + platform_text(r.descr()));
    return out;
}

inline std::vector<std::string> sourced(device const& d)
{
    unit::validator v(d);
    d.validate(v);
    return sourced(v);
}

// A new configuration for firmware v.
inline korda42ntm with_version(version const& v)
{
    korda42ntm d;
    modif m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
    return d;
}

// A configuration whose display needs no loop trends, with loop 1 a complete current loop on input 3.
inline korda42ntm with_loop()
{
    korda42ntm d;
    general g = d.gen();
    g.set_mode(display_mode_definition::bar2);
    d.set_gen(g);
    d.inps()[0][2].set_enabled(true);
    d.inps()[0][3].set_enabled(true);
    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_chan(3);
    r.set_aout(1);
    return d;
}

// A configuration that sets something in every unit of the device.
korda42ntm rich_config();

using test_doubles::error_of;
using test_doubles::phases;
using test_doubles::unit_phases;

} // namespace k42_test
