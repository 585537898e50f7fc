#pragma once
// The fields of a controller's connector that the network pages share: the serial line (rate,
// parity, stop bits) and the MAC address.

#include "common/mac_address.hpp"
#include "common/protocol_params.hpp"
#include "common/tagged_enum.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "platform/dom/element.hpp"
#include "widgets/number_field.hpp"

#include <stdexcept>

namespace kit {

namespace hl = ::htmlayout;

// A field's integer (a checked box 1); def when it holds none.
int field_int(const hl::element& field, int def = 0);

// The key of a value in a table; the table's out-of-range error when the value is not in it.
template <class X, class Range, class Key>
int checked_key(const Range& table, typename X::value_type v, Key key)
{
    for (const auto& e : table)
        if (e.value == v)
            return int(key(e));
    throw std::out_of_range(tagged_enum_traits<X>::out_of_range_text());
}

template <class X>
int checked_key(typename X::value_type v)
{
    return checked_key<X>(entries(X::all()), v, [](const auto& e) { return int(e.value); });
}

// The entry whose key the field holds; the table's first entry when none does.
template <class X, class Key>
tagged_enum<X> enum_of_key(const hl::element& field, Key key)
{
    const int shown = field_int(field, -1);
    for (const auto& e : entries(X::all()))
        if (int(key(e)) == shown)
            return tagged_enum<X>(e.value);
    return tagged_enum<X>();
}

// The three selects of a serial line, listed by the rate and the port codes.
struct serial_fields {
    const hl::element &baud, &parity, &stopbits;

    void fill() const;
    void show(const protocol::params& p) const;
    // Rate, parity and stop bits into p; a select holding none gives the table's first entry.
    void read(protocol::params& p) const;
};

// Thirteen time zones "+00" to "+12", valued by the hour.
void fill_time_zones(const hl::element& select);
// Selects the zone, first adding it ("-02") when it is none of the list's, so that a zone the
// controller keeps outside the list is shown and read back.
void show_time_zone(const hl::element& select, int zone);

// The MAC address field: six groups of two hexadecimal digits.
void init_mac_edit(const hl::element& e);
void show_mac(const hl::element& e, const s_mac_address& mac);
s_mac_address read_mac(const hl::element& e);

} // namespace kit
