/*
 * Holds the network parameters as one block of two-byte slots and moves it between the object,
 * device memory and the saved document. A single field list describes a parameter; packing,
 * saving, loading, comparing and the first step of validation go through it, so these forms stay
 * in step. Device transfers happen only at the level of the whole set, where each item packs or
 * unpacks just its own slot. A value is a channel number plus one, so code that needs the channel
 * subtracts one first.
 */
#include "family53/net_params.hpp"

#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"
#include "model/verify_items.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"

#include <vector>

namespace kit::family53 {

// Bytes 0-1: the channel number + 1.
auto const& net_param::field_list()
{
    using namespace fields;
    static auto const list = make(field(L"channel", &net_param::chan_).at(u16{0}).named(L"Канал", 1));
    return list;
}

std::vector<fields::entry_view<net_param>> net_param::field_views()
{
    return fields::views<net_param>(field_list());
}

bool operator==(net_param const& a, net_param const& b)
{
    return net_param::field_list().equal(a, b);
}

void net_param::pack(void* record, unsigned) const
{
    field_list().pack(*this, static_cast<byte_t*>(record));
}

void net_param::unpack(void const* record, unsigned)
{
    field_list().unpack(*this, static_cast<byte_t const*>(record));
}

void net_param::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void net_param::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void net_param::do_validate(validator& v) const
{
    if (!fields::check_held(field_list(), *this, *this, v, 1))
        return;
    // Zero must be excluded before the subtraction: chan_ is unsigned, so 0 - 1 would wrap to a
    // huge number. A value of 17 checks channel 16.
    if (chan_ != 0)
        channel(int(chan_ - 1)).check(*this, v, 1, L"", validator::record::warning, 0);
}

bool net_params::empty() const
{
    for (net_param const& p : items_)
        if (p.chan() != 0)
            return false;
    return true;
}

void net_params::set_default_chans(family_device const& dev)
{
    // (first parameter counted from 0, first value, parameters in the run)
    struct run {
        unsigned first, value, count;
    };
    // The runs must stay adjacent and within MAX_PARAMS: 8 + 8 + 8 + 16 + 8 + 5 + 5 + 5 = 63, so
    // the last one ends at index 62 and index 63 is not touched.
    static run const runs[] = {
        {0, 189, 8},  // calculated inputs 0-7
        {8, 33, 8},   // input module 2, inputs 0-7
        {16, 17, 8},  // input module 1, inputs 0-7
        {24, 1, 16},  // input module 0, inputs 0-15
        {40, 49, 8},  // input module 3, inputs 0-7
        {48, 341, 5}, // output module 0, outputs 0-4
        {53, 346, 5}, // output module 1, outputs 0-4
        {58, 356, 5}, // output module 2, outputs 0-4
    };
    for (run const& r : runs)
        for (unsigned k = 0; k < r.count; ++k) {
            // In the run {24, 1, 16}, k = 3 gives parameter 27 the value 4, which is channel 3. If
            // the device lacks that channel the parameter is set to 0, so an earlier assignment
            // does not survive.
            unsigned const value = r.value + k;
            items_[r.first + k].set_chan(channel(int(value - 1)).is_exists(dev) ? value : 0);
        }
}

namespace {

unsigned record_addr(protocol& p)
{
    family_device const& d = family_of(p);
    return d.addr(d.profile().memory.net_params);
}

} // namespace

void net_params::do_write(protocol& p) const
{
    std::vector<byte_t> record(RECORD_SIZE, 0);
    for (unsigned i = 0; i < MAX_PARAMS; ++i)
        items_[i].pack(&record[net_param::RECORD_SIZE * i], net_param::RECORD_SIZE);
    p.write_mem(record_addr(p), record);
}

void net_params::do_read(protocol& p)
{
    std::vector<byte_t> record(RECORD_SIZE, 0);
    p.read_mem(record_addr(p), record);
    for (unsigned i = 0; i < MAX_PARAMS; ++i)
        items_[i].unpack(&record[net_param::RECORD_SIZE * i], net_param::RECORD_SIZE);
}

void net_params::do_verify(protocol& p) const
{
    // Reads the block into a second object and compares it item by item, so that a difference can
    // be tied to the name of one parameter.
    net_params ctrl;
    ctrl.read(p);
    verify_items(
        *this, MAX_PARAMS, [&](unsigned i) { return items_[i] == ctrl.items_[i]; },
        [&](unsigned i) { return items_[i].name(); });
}

void net_params::do_save(s11n::storage& node) const
{
    items_.save(node, L"net_param");
}

void net_params::do_load(s11n::storage const& node)
{
    items_.load(node, L"net_param", *this);
}

void net_params::do_validate(validator& v) const
{
    for (net_param const& p : items_)
        p.validate(v);
}

} // namespace kit::family53
