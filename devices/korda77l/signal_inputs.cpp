#include "korda77l/signal_inputs.hpp"

#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

// Discrete inputs ---------------------------------------------------------------------------------

std::uint8_t signal_input::pack() const
{
    byte_t b = 0;
    put_bit(b, 0, enabled_);
    put_bit(b, 1, arch_);
    put_bit(b, 2, self_);
    put_bit(b, 3, nz_);
    put_bits(b, 4, 2, del_on_);
    put_bits(b, 6, 2, del_off_);
    return b;
}

void signal_input::unpack(std::uint8_t b)
{
    enabled_ = get_bit(b, 0);
    arch_ = get_bit(b, 1);
    self_ = get_bit(b, 2);
    nz_ = get_bit(b, 3);
    del_on_ = get_bits(b, 4, 2);
    del_off_ = get_bits(b, 6, 2);
}

// Two disabled inputs are alike whatever else they hold.
bool operator==(signal_input const& a, signal_input const& b)
{
    if (!a.enabled_ && !b.enabled_)
        return true;
    return a.enabled_ == b.enabled_ && a.self_ == b.self_ && a.arch_ == b.arch_ && a.nz_ == b.nz_
           && a.del_on_ == b.del_on_ && a.del_off_ == b.del_off_;
}

void signal_input::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    node.put(L"arch", arch_);
    node.put(L"self", self_);
    node.put(L"nz", nz_);
    node.put(L"del_on", del_on_);
    node.put(L"del_off", del_off_);
}

void signal_input::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    node.get(L"arch", arch_);
    node.get(L"self", self_);
    node.get(L"nz", nz_);
    node.get(L"del_on", del_on_);
    node.get(L"del_off", del_off_);
}

// The record has two bits for each delay index.
void signal_input::do_validate(validator& v) const
{
    auto const text = [this](wchar_t const* which, unsigned i) {
        return boost::wformat(L"%s: задержки %s с номером %d нет (допустимы 1 .. 4)") % name() % which % (i + 1);
    };
    v.check(del_on_ <= 3, text(L"включения", del_on_), this, 0);
    v.check(del_off_ <= 3, text(L"отключения", del_off_), this, 1);
}

// Network inputs ----------------------------------------------------------------------------------

std::uint8_t net_input::pack() const
{
    byte_t b = 0;
    put_bit(b, 0, enabled_);
    put_bits(b, 3, 2, checked(type_));
    return b;
}

void net_input::unpack(std::uint8_t b)
{
    enabled_ = get_bit(b, 0);
    type_ = enum_of<extern_chan_type_definition>(get_bits(b, 3, 2));
}

void net_input::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    put_enum(node, L"type", type_);
}

void net_input::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    get_enum(node, L"type", type_);
}

} // namespace korda77l
