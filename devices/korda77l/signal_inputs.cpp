/*
 * Converts each discrete and network input between its fields, its single record byte and its
 * document node, and checks the delay indexes of a discrete input. For each kind one static field
 * list gives every field its key and its bits, and pack, unpack, save, load and field_views all go
 * through that list. The comparison operators name their fields separately, so a new field must be
 * added to them as well as to the list.
 */
#include "korda77l/signal_inputs.hpp"
#include "korda77l/kit_names.hpp"

#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

namespace korda77l {

// Discrete inputs ---------------------------------------------------------------------------------

// The fields of an input: all in its byte. A disabled input compares by its switch alone.
struct signal_input_fields {
    static auto const& list()
    {
        using namespace fields;
        auto on = [](signal_input const& in) { return in.enabled_; };
        // The three numbers of bits are the byte, the first bit and the width, one bit when
        // omitted; the six fields fill the byte. An enabled input with delay indexes 2 and 1 and
        // nothing else set packs to 0x01 + 0x20 + 0x40 = 0x61.
        static auto const l =
            make(field(L"enabled", &signal_input::enabled_).at(bits{0, 0}).named(L"Активен"),
                 field(L"arch", &signal_input::arch_).at(bits{0, 1}).named(L"Архив").when(on),
                 field(L"self", &signal_input::self_).at(bits{0, 2}).named(L"Самоотключение от опроса").when(on),
                 field(L"nz", &signal_input::nz_).at(bits{0, 3}).named(L"Тип контактов").when(on),
                 field(L"del_on", &signal_input::del_on_).at(bits{0, 4, 2}).named(L"Задержка включения").when(on),
                 field(L"del_off", &signal_input::del_off_).at(bits{0, 6, 2}).named(L"Задержка выключения").when(on));
        return l;
    }
};

std::vector<fields::entry_view<signal_input>> signal_input::field_views()
{
    return fields::views<signal_input>(signal_input_fields::list());
}

std::uint8_t signal_input::pack() const
{
    byte_t b = 0;
    signal_input_fields::list().pack(*this, &b);
    return b;
}

void signal_input::unpack(std::uint8_t b)
{
    signal_input_fields::list().unpack(*this, &b);
    // The lambda packs the fields just decoded, giving name_unkept a second byte to set against
    // the one read.
    fields::name_unkept(*this, signal_input_fields::list(), *this, &b, 1, [&](byte_t* again) { *again = pack(); });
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
    signal_input_fields::list().save(*this, node);
}

void signal_input::do_load(s11n::storage const& node)
{
    signal_input_fields::list().load(*this, node);
}

// The record has two bits for each delay index.
void signal_input::do_validate(validator& v) const
{
    // The index is stored from 0 but shown from 1: a stored 4 is reported as delay number 5.
    auto const text = [this](wchar_t const* which, unsigned i) {
        return boost::wformat(L"%s: задержки %s с номером %d нет (допустимы 1 .. 4)") % name() % which % (i + 1);
    };
    // The last argument is the cause: 0 for the switch-on delay and 1 for the switch-off delay.
    // signal_inputs_editor::record_field picks the control by it, so the two must change together.
    v.check(del_on_ <= 3, text(L"включения", del_on_), this, 0);
    v.check(del_off_ <= 3, text(L"отключения", del_off_), this, 1);
}

// Network inputs ----------------------------------------------------------------------------------

// The fields of a network input: both in its byte.
struct net_input_fields {
    static auto const& list()
    {
        using namespace fields;
        auto save_type = [](s11n::storage& node, wchar_t const* key, chan_type const& t) { put_enum(node, key, t); };
        auto load_type = [](s11n::storage const& node, wchar_t const* key, chan_type& t) { get_enum(node, key, t); };
        // The type takes bits 3 and 4, leaving bits 1, 2 and 5 to 7 without a field. pack starts
        // from a zero byte, so those bits are written as 0 whatever was read.
        static auto const l =
            make(field(L"enabled", &net_input::enabled_).at(bits{0, 0}).named(L"Активен"),
                 field(L"type", &net_input::type_).at(bits{0, 3, 2}).stored(save_type, load_type).named(L"Тип"));
        return l;
    }
};

std::vector<fields::entry_view<net_input>> net_input::field_views()
{
    return fields::views<net_input>(net_input_fields::list());
}

std::uint8_t net_input::pack() const
{
    byte_t b = 0;
    net_input_fields::list().pack(*this, &b);
    return b;
}

void net_input::unpack(std::uint8_t b)
{
    net_input_fields::list().unpack(*this, &b);
    fields::name_unkept(*this, net_input_fields::list(), *this, &b, 1, [&](byte_t* again) { *again = pack(); });
}

void net_input::do_save(s11n::storage& node) const
{
    net_input_fields::list().save(*this, node);
}

void net_input::do_load(s11n::storage const& node)
{
    net_input_fields::list().load(*this, node);
}

} // namespace korda77l
