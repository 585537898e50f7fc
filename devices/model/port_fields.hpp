#pragma once
// The exchange parameters of a controller's port (its upper-level port, its bus) as entries of
// a unit's field list: kept under the unit's child with the keys, order and forms of
// protocol::params::save and load, and compared as protocol::params compares them (what counts
// depends on the protocol and on whether the port goes over TCP/IP). Seen by the walks as well:
// included only where a unit defines its field_views().

#include "model/fields.hpp"
#include "model/fields/views.hpp"
#include "common/comm/serial_link.hpp"
#include "common/protocol_params.hpp"
#include "common/s11n/storage.hpp"
#include "common/unit.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace kit {

namespace port_detail {

using params = protocol::params;

// One parameter reached through its accessors.
template <class M, class Get, class Set, class Save, class Load, class Gate>
struct entry {
    wchar_t const* key;
    Get get;
    Set set;
    Save save_fn;
    Load load_fn;
    Gate gate;

    void save(params const& p, s11n::storage& node) const { save_fn(node, key, M(get(p))); }
    void load(params& p, s11n::storage const& node) const
    {
        M v = get(p);
        if (load_fn(node, key, v))
            set(p, v);
    }
    template <class Ctx>
    bool equal(params const& a, params const& b, Ctx const&) const
    {
        return !gate(a) || M(get(a)) == M(get(b));
    }
    void pack(params const&, byte_t*) const {}
    void unpack(params&, byte_t const*) const {}
};

template <class M, class Get, class Set, class Save, class Load, class Gate>
entry<M, Get, Set, Save, Load, Gate> make_entry(wchar_t const* key, Get g, Set s, Save sv, Load ld, Gate gt)
{
    return {key, g, s, sv, ld, gt};
}

// A part's entries are seen through this (found by argument-dependent lookup).
template <class Ctx, class M, class Get, class Set, class Save, class Load, class Gate>
void add_views(std::vector<fields::entry_view<params>>& out, Ctx const&, entry<M, Get, Set, Save, Load, Gate> const& e)
{
    using fields::entry_kind;
    auto const gate = e.gate;
    // An address is seen number by number.
    if constexpr (requires { fields::parts_of<M>::count; }) {
        for (auto& v : fields::part_views<M, params>(
                 e.key, [get = e.get](params const&p) { return M(get(p)); },
                 [set = e.set](params&p, M const&m) { set(p, m); })) {
            v.counts = [gate](params const& p) { return bool(gate(p)); };
            out.push_back(std::move(v));
        }
        return;
    }
    fields::entry_view<params> v;
    v.key = e.key;
    v.kind = fields::view_detail::kind_of<M>();
    v.counts = [gate](params const& p) { return bool(gate(p)); };
    fields::view_detail::value_access<M>(v, e.get, [set = e.set](params& p, M const& m) { set(p, m); });
    out.push_back(std::move(v));
}

// Forms of protocol::params::save and load.
inline void save_tag(s11n::storage& node, wchar_t const* key, auto const& v)
{
    node.put(key, v.tag(), true);
}
inline bool load_plain(s11n::storage const& node, wchar_t const* key, auto& v)
{
    return node.get(key, v);
}
inline void save_plain(s11n::storage& node, wchar_t const* key, auto const& v)
{
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::wstring>)
        node.put(key, v, true);
    else
        node.put(key, v);
}
// A number kept in a narrower member, written as `Wide`.
template <class Wide>
struct narrowed {
    void operator()(s11n::storage& node, wchar_t const* key, auto const& v) const { node.put(key, Wide(v)); }
    template <class M>
    bool operator()(s11n::storage const& node, wchar_t const* key, M& v) const
    {
        Wide w = 0;
        if (!node.get(key, w))
            return false;
        v = static_cast<M>(w);
        return true;
    }
};
// A port this computer lacks stays as stored: choosing another is the user's edit.
inline bool load_portname(s11n::storage const& node, wchar_t const* key, std::wstring& v)
{
    return node.get(key, v);
}
inline void save_host(s11n::storage& node, wchar_t const* key, params::address const& a)
{
    std::string const s = a.to_string();
    node.put(key, std::wstring(s.begin(), s.end()), true);
}
// A dotted address; 0.0.0.0 for any other text.
inline bool load_host(s11n::storage const& node, wchar_t const* key, params::address& a)
{
    std::wstring text;
    if (!node.get(key, text))
        return false;
    std::string narrow;
    for (wchar_t c : text) {
        if (c <= 0 || c >= 0x80) {
            a = {};
            return true;
        }
        narrow += static_cast<char>(c);
    }
    boost::system::error_code ec;
    auto const host = boost::asio::ip::make_address_v4(narrow, ec);
    a = ec ? params::address() : host;
    return true;
}

inline bool over_tcp(params const& p)
{
    return p.is_tcp_avail() && p.use_tcp();
}
inline bool is(params const& p, protocol_type_definition::value_type t)
{
    return p.type().value() == t;
}

} // namespace port_detail

// The entries of a port's parameters, in the order of its documents.
inline auto const& port_entries()
{
    using namespace port_detail;
    using P = params;
    using T = protocol_type_definition;
    auto const always = [](P const&) { return true; };
    auto const addressed = [](P const& p) { return over_tcp(p) || is(p, T::korbus) || is(p, T::modbus); };
    auto const serial_line = [](P const& p) { return !over_tcp(p) && (is(p, T::korbus) || is(p, T::modbus)); };
    auto const modbus_line = [](P const& p) { return !over_tcp(p) && is(p, T::modbus); };
    // The byte order counts on Modbus, and on КОРБАС where the controller offers TCP/IP.
    auto const ordered = [](P const& p) {
        return !over_tcp(p) && (is(p, T::modbus) || (is(p, T::korbus) && p.is_tcp_avail()));
    };
    auto const file = [](P const& p) { return !over_tcp(p) && is(p, T::datfile); };
    auto const tcp = [](P const& p) { return over_tcp(p); };
    auto const plain_load = [](s11n::storage const& n, wchar_t const* k, auto& v) { return load_plain(n, k, v); };
    auto const tag_save = [](s11n::storage& n, wchar_t const* k, auto const& v) { save_tag(n, k, v); };
    auto const plain_save = [](s11n::storage& n, wchar_t const* k, auto const& v) { save_plain(n, k, v); };
    static auto const list = fields::make(
        make_entry<P::type_t>(
            L"type", [](P const& p) { return p.type(); }, [](P& p, P::type_t v) { p.set_type(v); }, tag_save,
            plain_load, always),
        make_entry<unsigned char>(
            L"addr", [](P const& p) { return p.addr(); }, [](P& p, unsigned char v) { p.set_addr(v); }, narrowed<int>{},
            narrowed<int>{}, addressed),
        make_entry<std::wstring>(
            L"port", [](P const& p) { return p.portname(); }, [](P& p, std::wstring const& v) { p.set_portname(v); },
            plain_save, load_portname, serial_line),
        make_entry<P::baud_t>(
            L"baud", [](P const& p) { return p.baud(); }, [](P& p, P::baud_t v) { p.set_baud(v); }, tag_save,
            plain_load, modbus_line),
        make_entry<P::parity_t>(
            L"parity", [](P const& p) { return p.parity(); }, [](P& p, P::parity_t v) { p.set_parity(v); }, tag_save,
            plain_load, modbus_line),
        make_entry<P::stopbits_t>(
            L"stopbits", [](P const& p) { return p.stopbits(); }, [](P& p, P::stopbits_t v) { p.set_stopbits(v); },
            tag_save, plain_load, modbus_line),
        make_entry<unsigned>(
            L"timeout", [](P const& p) { return p.timeout(); }, [](P& p, unsigned v) { p.set_timeout(v); }, plain_save,
            plain_load, serial_line),
        make_entry<P::byteorder_t>(
            L"byteorder", [](P const& p) { return p.byteorder(); }, [](P& p, P::byteorder_t v) { p.set_byteorder(v); },
            tag_save, plain_load, ordered),
        make_entry<unsigned short>(
            L"serial", [](P const& p) { return p.serial(); }, [](P& p, unsigned short v) { p.set_serial(v); },
            narrowed<unsigned>{}, narrowed<unsigned>{}, file),
        make_entry<std::wstring>(
            L"path", [](P const& p) { return p.path(); }, [](P& p, std::wstring const& v) { p.set_path(v); },
            plain_save, plain_load, file),
        make_entry<bool>(
            L"use_tcp", [](P const& p) { return p.use_tcp(); }, [](P& p, bool v) { p.set_use_tcp(v); }, plain_save,
            plain_load, tcp),
        make_entry<P::address>(
            L"tcp_host", [](P const& p) { return p.tcp_host(); }, [](P& p, P::address v) { p.set_tcp_host(v); },
            save_host, load_host, tcp));
    return list;
}

// A port's parameters under the child `key` of the unit's node; not placed in the record (each
// block packs its port bytes by hand).
template <class U, class... F>
fields::part_node<U, protocol::params, fields::always, F...> port_part(wchar_t const* key, protocol::params U::*ptr,
                                                                       fields::list<F...> const& entries)
{
    return {key, ptr, 0, {}, entries};
}

template <class U>
auto port(wchar_t const* key, protocol::params U::*ptr)
{
    return port_part(key, ptr, port_entries());
}

// The controller's own IP address, kept in documents by the port's entries: it counts wherever the
// settings hold it, over TCP/IP or not, as the controller's block keeps it whatever way the port goes.
template <class U>
struct own_host_node {
    protocol::params U::*ptr;

    void save(U const&, s11n::storage&) const {}
    void load(U&, s11n::storage const&) const {}
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const&) const
    {
        return (a.*ptr).tcp_host() == (b.*ptr).tcp_host();
    }
    void pack(U const&, byte_t*) const {}
    void unpack(U&, byte_t const*) const {}
};

template <class U>
own_host_node<U> own_host(protocol::params U::*ptr)
{
    return {ptr};
}

// The walks see the own address under the port's `key` as the node compares it: always.
template <class U>
void see_own_host(std::vector<fields::entry_view<U>>& views, std::wstring const& key)
{
    auto const host = key + L"/tcp_host/";
    for (auto& v : views)
        if (v.key.starts_with(host))
            v.counts = {};
}

// The byte order of the port's 32-bit values, kept in documents by the port's entries: the
// controller's general block holds it whatever protocol the port runs, so it counts always.
template <class U>
struct held_byteorder_node {
    protocol::params U::*ptr;

    void save(U const&, s11n::storage&) const {}
    void load(U&, s11n::storage const&) const {}
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const&) const
    {
        return (a.*ptr).byteorder() == (b.*ptr).byteorder();
    }
    void pack(U const&, byte_t*) const {}
    void unpack(U&, byte_t const*) const {}
};

template <class U>
held_byteorder_node<U> held_byteorder(protocol::params U::*ptr)
{
    return {ptr};
}

// The walks see the byte order under the port's `key` as the node compares it: always.
template <class U>
void see_held_byteorder(std::vector<fields::entry_view<U>>& views, std::wstring const& key)
{
    for (auto& v : views)
        if (v.key == key + L"/byteorder")
            v.counts = {};
}

// A port's parameters by the entries, where a unit keeps them by hand.
inline void save_port(protocol::params const& p, s11n::storage& node)
{
    port_entries().save(p, node);
}
inline void load_port(protocol::params& p, s11n::storage const& node)
{
    port_entries().load(p, node);
}
inline bool same_port(protocol::params const& a, protocol::params const& b)
{
    return port_entries().equal(a, b);
}

// A port block tells MODBUS from КОРБАС only, by one bit: any other protocol would reach the
// controller as КОРБАС, which is an error.
inline bool check_port_type(protocol::params const& p, unit const& owner, unit::validator& v, int cause)
{
    unsigned const t = unsigned(p.type().value());
    bool const ok = t == protocol_type_definition::korbus || t == protocol_type_definition::modbus;
    return v.check(
        ok,
        (boost::wformat(L"Протокол %s не может храниться в контроллере: допустимы КОРБАС и MODBUS") % p.type().title())
            .str(),
        &owner, cause);
}

} // namespace kit
