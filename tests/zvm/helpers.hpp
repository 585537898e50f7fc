#pragma once
// A unit kept in memory and documents as the program writes them, for the ЗВМ-12/24 tests.

#include "kit/exchange_checks.hpp"
#include "platform/sys/utf8.hpp"
#include "zvm2.hpp"

#include <string>
#include <vector>

namespace zvm_test {

using namespace ::zvm;
using ::zvm::general;
using ::zvm::modif;
// The lamp of this module, not the family model's output.
using output = ::zvm::output;
using net_inputs = ::zvm::net_inputs;
using bytes = std::vector<unsigned char>;
using sim::document;
using sim::load_document;
using sim::recording_hook;
using test_doubles::error_of;
using test_doubles::mem;

// A unit in memory holding the modification of a new configuration.
class memory_controller : public sim::memory_controller {
public:
    explicit memory_controller(bytes mod = modif().raw()) : sim::memory_controller(std::move(mod), 0x1000) {}
};

inline std::string utf8(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

inline modif modif_of(unsigned type, unsigned boards)
{
    modif m;
    m.set_lamp_type(type);
    m.set_inp_boards(boards);
    return m;
}

// Something set in every unit the device has, in that mode, with that modification.
zvm2 rich_config(net_mode m, modif const& mod = modif_of(1, 2));

} // namespace zvm_test
