/*
 * Timer settings pass between objects, storage nodes and controller records through one field
 * list, which also compares them. The duration is the exception: the list saves it, but pack and
 * unpack place its bytes by hand. A single timer does no controller transfer of its own; the list
 * moves all its timers as one block, and verifies by reading a second list and comparing item by
 * item.
 */
#include "family53/timers.hpp"
#include "common/read_check.hpp"

#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"
#include "model/verify_items.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"

#include <algorithm>
#include <vector>

namespace kit::family53 {

namespace {

using ttd = timer_type_definition;
ttd::entry const type_rows[] = {
    {ttd::pulse, {L"0", L"0 - включающий импульс"}},
    {ttd::follower, {L"1", L"1 - следящий"}},
    {ttd::inverse, {L"2", L"2 - обратный следящему"}},
    {ttd::independent, {L"3", L"3 - независимый"}},
};

// Four bytes for each of ten timers, 40 in all; timer i starts at byte 4 * i, so the last one
// fills bytes 36 to 39.
unsigned const BLOCK_SIZE = timer::RECORD_SIZE * timer_list::MAX_TIMERS;

} // namespace

std::pair<ttd::entry const*, ttd::entry const*> timer_type_definition::all()
{
    return {type_rows, type_rows + std::size(type_rows)};
}

// Byte 0: bits 0-1 type, 2-3 set point, 4 front, 6 the duration's scale, 7 enabled; bytes 1-2 the
// channel; byte 3 the duration's steps.
auto const& timer::field_list()
{
    using namespace fields;
    // Built once, on first use. The duration has no record position here, so a change to its bytes
    // belongs in pack and unpack.
    static auto const list =
        make(field(L"enabled", &timer::enabled_).named(L"Активен").at(bits{0, 7}),
             field(L"type", &timer::type_).named(L"Тип таймера").at(bits{0, 0, 2}),
             field(L"chnum", &timer::chnum_).at(u16{1}).named(L"Канал", 1),
             field(L"chlim", &timer::chlim_).named(L"Уставка").at(bits{0, 2, 2}), object(L"len", &timer::len_),
             field(L"front", &timer::front_).named(L"Событие").at(bits{0, 4}));
    return list;
}

std::vector<fields::entry_view<timer>> timer::field_views()
{
    return fields::views<timer>(field_list());
}

bool operator==(timer const& a, timer const& b)
{
    return timer::field_list().equal(a, b);
}

// The record must have room for RECORD_SIZE bytes, as the size argument is not looked at. Clearing
// comes first because the fields fill single bits. An enabled inverse timer on set point H with
// front set and a fine duration gives byte 0 as 0x80 + 0x10 + 0x08 + 0x02 = 0x9A; a coarse
// duration adds 0x40.
void timer::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    std::fill(r, r + RECORD_SIZE, byte_t(0));
    field_list().pack(*this, r);
    put_bit(r[0], 6, len_.is_coarse());
    r[3] = len_.count();
}

void timer::unpack(void const* record, unsigned)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    // The step count means nothing without its scale bit, so both go into the duration together.
    len_ = basic_delay<delay_traits>(r[3], get_bit(r[0], 6));
}

void timer::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void timer::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

// Values the record cannot hold are looked for even in a disabled timer, and end the checks. The
// channel matters only when the timer is enabled; it is asked about one set point, as a mask: H,
// value 2, gives 1 << 2 = 4.
void timer::do_validate(validator& v) const
{
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    if (enabled_)
        channel(int(chnum_)).check(*this, v, 1, L"", validator::record::warning, (unsigned char)(1u << chlim_.value()));
}

// The list ----------------------------------------------------------------------------------------

namespace {

unsigned block_addr(protocol& p)
{
    family_device const& d = family_of(p);
    return d.addr(d.profile().memory.timers);
}

} // namespace

void timer_list::do_write(protocol& p) const
{
    std::vector<byte_t> block(BLOCK_SIZE, 0);
    for (unsigned i = 0; i < MAX_TIMERS; ++i) {
        write_part(items_[i], &block[timer::RECORD_SIZE * i], timer::RECORD_SIZE);
        items_[i].pack(&block[timer::RECORD_SIZE * i], timer::RECORD_SIZE);
    }
    p.write_mem(block_addr(p), block);
}

void timer_list::do_read(protocol& p)
{
    std::vector<byte_t> block(BLOCK_SIZE, 0);
    p.read_mem(block_addr(p), block);
    for (unsigned i = 0; i < MAX_TIMERS; ++i)
        items_[i].unpack(&block[timer::RECORD_SIZE * i], timer::RECORD_SIZE);
}

// Reads into a separate list, so the settings being verified stay untouched. Two disabled timers
// count as equal whatever their other fields hold.
void timer_list::do_verify(protocol& p) const
{
    timer_list ctrl;
    ctrl.read(p);
    verify_items(
        *this, MAX_TIMERS,
        [&](unsigned i) {
            timer const &a = items_[i], &b = ctrl.items_[i];
            return (!a.is_enabled() && !b.is_enabled()) || a == b;
        },
        [&](unsigned i) { return items_[i].name(); });
}

void timer_list::do_save(s11n::storage& node) const
{
    items_.save(node, L"timer");
}

void timer_list::do_load(s11n::storage const& node)
{
    items_.load(node, L"timer", *this);
}

void timer_list::do_validate(validator& v) const
{
    for (timer const& t : items_)
        t.validate(v);
}

} // namespace kit::family53
