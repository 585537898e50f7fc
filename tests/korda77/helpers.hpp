#pragma once
// A controller kept in memory, a recording hook, documents as the program writes them and the
// validation records of a configuration.

#include "family42/analog_input.hpp"
#include "kit/exchange_checks.hpp"
#include "korda77.hpp"
#include "platform/sys/utf8.hpp"

#include <string>
#include <vector>

namespace k77_test {

using namespace ::korda77;
using ::korda77::general;
using ::korda77::korda77;
using ::korda77::modif;
using bytes = std::vector<unsigned char>;
using family42::analog_input;
using family42::discrete_input;
using family42::input;
using test_doubles::mem;
using test_doubles::records;

// A controller in memory whose modification is that of a new configuration.
class memory_controller : public sim::memory_controller {
public:
    explicit memory_controller(bytes mod = modif().raw()) : sim::memory_controller(std::move(mod), 0x5000) {}
};

using sim::document;
using sim::load_document;
using sim::recording_hook;
using test_doubles::error_of;

inline std::string utf8(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

// A device with the modification changed by f.
template <class F>
korda77 with_mod(F f)
{
    korda77 d;
    modif m = d.mod();
    f(m);
    d.set_mod(m);
    return d;
}

// A configuration that sets something in every unit: three bus boards, module outputs of every
// type.
korda77 rich_config(case_type c = case_type(case_type_definition::large));

} // namespace k77_test
