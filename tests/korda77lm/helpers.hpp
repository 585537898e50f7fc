#pragma once
// A controller kept in memory, a recording hook, documents as the program writes them and the
// validation records of a КОРДА-77.ЛМ configuration.

#include "kit/exchange_checks.hpp"
#include "korda77lm.hpp"
#include "platform/sys/utf8.hpp"

#include <string>
#include <vector>

namespace k77lm_test {

using namespace ::korda77lm;
using ::korda77lm::general;
using ::korda77lm::korda77lm;
using ::korda77lm::modif;
using bytes = std::vector<unsigned char>;
using sim::document;
using sim::load_document;
using sim::recording_hook;
using test_doubles::error_of;
using test_doubles::mem;
using test_doubles::records;

// A controller in memory whose modification is that of a new configuration.
class memory_controller : public sim::memory_controller {
public:
    explicit memory_controller(bytes mod = modif().raw()) : sim::memory_controller(std::move(mod), 0x90000) {}
};

inline std::string utf8(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

// Bytes `from` .. `from` + n of a record.
inline bytes slice(bytes const& r, unsigned from, unsigned n)
{
    return bytes(r.begin() + from, r.begin() + from + n);
}

inline ext_board_type ext_kind(unsigned value)
{
    return ext_board_type(ext_input_module_definition::value_type(value));
}

// A configuration that sets something in every unit the module has.
korda77lm rich_config();

} // namespace k77lm_test
