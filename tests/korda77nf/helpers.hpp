#pragma once
// A controller kept in memory and documents as the program writes them, for the КОРДА-77.НФ tests.

#include "kit/exchange_checks.hpp"
#include "korda77nf.hpp"
#include "platform/sys/utf8.hpp"

#include "common/s11n/xml.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace nf_test {

using namespace ::korda77nf;
using ::korda77nf::korda77nf;
using output = ::korda77nf::output;
using input = ::korda77nf::input;
using general = ::korda77nf::general;
using modif = ::korda77nf::modif;
using bytes = std::vector<unsigned char>;
using sim::document;
using sim::load_document;
using sim::recording_hook;
using test_doubles::error_of;
using test_doubles::mem;
using version = modif::version;
namespace f77 = ::kit::family77;

// A controller in memory holding the modification of a new configuration.
class memory_controller : public sim::memory_controller {
public:
    explicit memory_controller(bytes mod = modif().raw()) : sim::memory_controller(std::move(mod), 0x400) {}
};

inline std::string utf8(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

inline modif modif_of(version v, unsigned ex, unsigned us, bool electric = false)
{
    modif m;
    m.set_ver(v);
    m.set_ex_board(ex);
    m.set_us_board(us);
    m.set_case_type(electric ? ::korda77nf::case_type_definition::electric : ::korda77nf::case_type_definition::pneumo);
    return m;
}

// The document text of one unit, and a unit loaded from one.
inline std::string unit_text(unit const& u)
{
    s11n::storage root(nullptr, L"unit");
    u.save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

inline void load_unit(unit& u, std::string const& text)
{
    s11n::storage root(nullptr, L"unit");
    std::istringstream in(text);
    s11n::xml::read(in, root);
    u.load(root);
}

// Something set in every unit, with that modification: every output's field, inputs with each
// delay index, the work modes, the sound and the network.
korda77nf rich_config(modif const& mod = modif_of(version::v1_9, 2, 1, true));

} // namespace nf_test
