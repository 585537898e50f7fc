/*
 * Converts a timer between its object, its 3-byte controller record and its stored node. One field
 * list drives packing, saving, loading, validation and the field views, so a change to it reaches
 * all of them. The time is the exception: its count and unit bit are packed by hand, and it is
 * stored through its own pair of functions.
 */
#include "family77/timers.hpp"

#include "common/device.hpp"

#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"

namespace kit::family77 {

std::pair<timer_type_definition::entry const*, timer_type_definition::entry const*> timer_type_definition::all()
{
    static entry const rows[] = {
        {impulse, {L"0", L"0 - включающий импульс"}},
        {follow, {L"1", L"1 - следящий"}},
        {inverse, {L"2", L"2 - обратный следящему"}},
        {single, {L"3", L"3 - независимый"}},
    };
    return table_range(rows);
}

namespace {

void save_len(s11n::storage& node, wchar_t const* key, delay const& d)
{
    d.save(node.put_child(key));
}

// A node without the key leaves the time as it was.
void load_len(s11n::storage const& node, wchar_t const* key, delay& d)
{
    if (auto it = node.find(key); it != node.end())
        d.load(*it);
}

} // namespace

// The fields of a timer; the time's count (byte 2) and unit (bit 6) are packed beside them.
struct timer_fields {
    // Record 0x91, 4, 10 reads as enabled, started by the front, type 1, limit 0, channel number 4
    // and a count of 10 with the coarse bit clear.
    static auto const& list()
    {
        using namespace fields;
        static auto const l =
            make(field(L"enabled", &timer::enabled_).named(L"Активен").at(bits{0, 7}),
                 field(L"force_display", &timer::force_display_).named(L"Принудительная индикация").at(bits{0, 5}),
                 field(L"type", &timer::type_).at(bits{0, 0, 2}).named(L"Тип"),
                 field(L"chnum", &timer::chnum_).at(u8{1}).named(L"Канал", 1),
                 field(L"chlim", &timer::chlim_).at(bits{0, 2, 2}).named(L"Уставка"),
                 field(L"len", &timer::len_).named(L"Длительность").stored(save_len, load_len),
                 field(L"front", &timer::front_).named(L"Событие").at(bits{0, 4}));
        return l;
    }
};

std::vector<fields::entry_view<timer>> timer::field_views()
{
    return fields::views<timer>(timer_fields::list());
}

void timer::pack(unsigned char* r) const
{
    // The flags go in bit by bit, so the byte must start from a known value.
    r[0] = 0;
    timer_fields::list().pack(*this, r);
    put_bit(r[0], 6, len_.is_coarse());
    r[2] = len_.count();
}

void timer::unpack(unsigned char const* r)
{
    timer_fields::list().unpack(*this, r);
    // Must precede the check below, which packs the timer again and so needs the time already
    // read.
    len_ = delay(r[2], get_bit(r[0], 6));
    // The record's three bytes: the flags, the channel, the time's count.
    fields::name_unkept(*this, timer_fields::list(), *this, r, 3, [&](byte_t* again) { pack(again); });
}

// Times match by count and unit, not by duration.
bool operator==(timer const& a, timer const& b)
{
    return a.enabled_ == b.enabled_ && a.force_display_ == b.force_display_ && a.type_ == b.type_
           && a.chnum_ == b.chnum_ && a.chlim_ == b.chlim_ && a.len_.count() == b.len_.count()
           && a.len_.is_coarse() == b.len_.is_coarse() && a.front_ == b.front_;
}

void timer::do_save(s11n::storage& node) const
{
    timer_fields::list().save(*this, node);
}

void timer::do_load(s11n::storage const& node)
{
    timer_fields::list().load(*this, node);
}

void timer::do_validate(validator& v) const
{
    if (!fields::check_held(timer_fields::list(), *this, *this, v, 0))
        return;
    // A disabled timer may keep any start channel. The reference cast throws std::bad_cast when
    // the device is no timer_host.
    if (enabled_)
        dynamic_cast<timer_host const&>(v.dev()).check_start(*this, v);
}

} // namespace kit::family77
