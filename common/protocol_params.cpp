/*
 * Holds the exchange parameters' behaviour: the tables that tie each enum value to its stored tag
 * and shown title, saving and loading, the registry defaults, the status text and comparison. save
 * and load work on a storage node; the default variants pass the same node through the registry.
 * load_as_default then also adjusts the port and type to what is available, which a plain load
 * does not. The serial number and path go through their setters even when loaded, because a change
 * of either drops the image file.
 */
#include "common/protocol_params.hpp"

#include <algorithm>
#include <iterator>

#include <boost/format.hpp>

#include "common/comm/serial_link.hpp"
#include "common/message_text.hpp"
#include "common/s11n/registry.hpp"

namespace {

// Default address of the TCP/IP alternative.
const protocol::params::address default_tcp_host({192, 168, 0, 100});

// The list of ports is asked for anew at each call, so the port a new params object starts with
// depends on the computer it runs on.
std::wstring first_port_or(const std::wstring& fallback)
{
    auto names = comm::serial_link::names();
    return names.empty() ? fallback : names.front();
}

template <class Enum>
void get_tag(const s11n::storage& node, const wchar_t* key, Enum& out)
{
    node.get(key, out);
}

// Widens char by char, which is right for ASCII only; here it is given dotted addresses, made of
// digits and dots.
std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// A dotted IPv4 address; 0.0.0.0 when the text is none.
protocol::params::address parse_host(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text) {
        // Must come before the cast, which keeps only the low byte: U+0131 would turn into 0x31,
        // the digit 1, and a wrong text could pass as an address.
        if (c <= 0 || c >= 0x80)
            return {};
        narrow += static_cast<char>(c);
    }
    // With an error code the parser reports bad text, an empty one included, instead of throwing.
    boost::system::error_code ec;
    auto host = boost::asio::ip::make_address_v4(narrow, ec);
    return ec ? protocol::params::address() : host;
}

std::wstring registry_key()
{
    return s11n::registry::app_reg_key() + L"\\protocol";
}

} // namespace

std::pair<const protocol_type_definition::entry*, const protocol_type_definition::entry*>
protocol_type_definition::all()
{
    // The values are single bits so that they can be combined into a mask. save writes the first
    // string of a row, so changing it changes the stored format; the second is only shown.
    static const entry rows[] = {
        {korbus, {L"korbus", L"КОРБАС"}},
        {modbus, {L"modbus", L"MODBUS"}},
        {datfile, {L"datfile", L".DAT-файл"}},
    };
    return {std::begin(rows), std::end(rows)};
}

std::vector<protocol_type_definition::entry> protocol_type_definition::serial(unsigned mask)
{
    std::vector<entry> out;
    auto [first, last] = all();
    // datfile is left out even when the mask has its bit: mask 7 gives korbus and modbus, mask 4
    // gives an empty list.
    std::copy_if(first, last, std::back_inserter(out),
                 [mask](const entry& e) { return e.value != datfile && (e.value & mask) != 0; });
    return out;
}

std::pair<const protocol_baud_definition::entry*, const protocol_baud_definition::entry*>
protocol_baud_definition::all()
{
    static const entry rows[] = {
        {b2400, {L"2400", L"2400", 2400}},         {b4800, {L"4800", L"4800", 4800}},
        {b9600, {L"9600", L"9600", 9600}},         {b19200, {L"19200", L"19200", 19200}},
        {b38400, {L"38400", L"38400", 38400}},     {b57600, {L"57600", L"57600", 57600}},
        {b115200, {L"115200", L"115200", 115200}},
    };
    return {std::begin(rows), std::end(rows)};
}

std::pair<const protocol_parity_definition::entry*, const protocol_parity_definition::entry*>
protocol_parity_definition::all()
{
    // The codes do not follow the enum order: even is enum value 1 but Win32 code 2, and odd is
    // the reverse.
    static const entry rows[] = {
        {no, {L"no", L"нет", 0}},
        {even, {L"even", L"чет", 2}},
        {odd, {L"odd", L"нечет", 1}},
    };
    return {std::begin(rows), std::end(rows)};
}

std::pair<const protocol_stopbits_definition::entry*, const protocol_stopbits_definition::entry*>
protocol_stopbits_definition::all()
{
    // Two stop bits have code 2 because Win32 uses 1 for one and a half.
    static const entry rows[] = {
        {one, {L"one", L"1", 0}},
        {two, {L"two", L"2", 2}},
    };
    return {std::begin(rows), std::end(rows)};
}

std::pair<const protocol_byteorder_definition::entry*, const protocol_byteorder_definition::entry*>
protocol_byteorder_definition::all()
{
    static const entry rows[] = {
        {le, {L"le", L"0-1-2-3"}},
        {be, {L"be", L"2-3-0-1"}},
        {le2, {L"le2", L"1-0-3-2"}},
        {be2, {L"be2", L"3-2-1-0"}},
    };
    return {std::begin(rows), std::end(rows)};
}

std::pair<const protocol_byteorder_definition::entry*, const protocol_byteorder_definition::entry*>
protocol_byteorder_definition::normal()
{
    auto [first, last] = all();
    // Relies on le and be being the first two rows of the table; reordering the rows changes this
    // result.
    return {first, first + 2};
}

protocol::params::params() : portname_(first_port_or(L"COM1")), tcp_host_(default_tcp_host)
{}

// Setting the number already held keeps the image file. Code that sets all three must therefore
// set the serial number and path first and the image file last.
void protocol::params::set_serial(unsigned short v)
{
    if (v != serial_)
        image_file_.clear();
    serial_ = v;
}

void protocol::params::set_path(const std::wstring& v)
{
    if (v != path_)
        image_file_.clear();
    path_ = v;
}

void protocol::params::save(s11n::storage& node) const
{
    node.put(L"type", type_.tag(), true);
    // Widened to int, the type load reads it back with; the serial number is likewise stored as
    // unsigned.
    node.put(L"addr", static_cast<int>(addr_));
    node.put(L"port", portname_, true);
    node.put(L"baud", baud_.tag(), true);
    node.put(L"parity", parity_.tag(), true);
    node.put(L"stopbits", stopbits_.tag(), true);
    node.put(L"timeout", timeout_);
    node.put(L"byteorder", byteorder_.tag(), true);
    node.put(L"serial", static_cast<unsigned>(serial_));
    node.put(L"path", path_, true);
    node.put(L"use_tcp", use_tcp_);
    node.put(L"tcp_host", widen(tcp_host_.to_string()), true);
}

void protocol::params::load(const s11n::storage& node)
{
    get_tag(node, L"type", type_);
    get_tag(node, L"baud", baud_);
    get_tag(node, L"parity", parity_);
    get_tag(node, L"stopbits", stopbits_);
    get_tag(node, L"byteorder", byteorder_);

    int addr = 0;
    if (node.get(L"addr", addr))
        addr_ = static_cast<unsigned char>(addr);
    node.get(L"timeout", timeout_);
    unsigned serial = 0;
    if (node.get(L"serial", serial))
        set_serial(static_cast<unsigned short>(serial));

    // A port this computer lacks stays as stored: choosing another is the user's edit.
    node.get(L"port", portname_);

    std::wstring path;
    if (node.get(L"path", path))
        set_path(path);
    node.get(L"use_tcp", use_tcp_);
    std::wstring host;
    if (node.get(L"tcp_host", host))
        tcp_host_ = parse_host(host);
}

void protocol::params::save_as_default() const
{
    s11n::storage node;
    save(node);
    s11n::registry::write(registry_key(), node);
}

void protocol::params::load_as_default()
{
    const std::wstring key = registry_key();
    // Without saved defaults the object keeps its present values.
    if (!s11n::registry::exists(key))
        return;
    s11n::storage node;
    s11n::registry::read(key, node);
    load(node);
    // The defaults of new documents name a port of this computer, when it has any.
    auto ports = comm::serial_link::names();
    // With no ports at all the stored name stays, since there is nothing to replace it with.
    if (!ports.empty() && std::find(ports.begin(), ports.end(), portname_) == ports.end())
        portname_ = ports.front();
    // The mask is not loaded, so it must be set before this call to have effect. With mask 3 a
    // stored datfile gives 4 & 3 = 0 and becomes korbus; with the initial mask 7 it stays.
    if ((type_.value() & avail_types_) == 0)
        type_ = type_t(protocol_type_definition::korbus);
}

std::wstring protocol::params::type_str(bool with_port) const
{
    std::wstring s = common::message_text(common::msg::protocol_label) + type_.title();
    // Returns early, as the port and line settings play no part over TCP.
    if (tcp_avail_ && use_tcp_)
        return s + L"  TCP/IP: " + widen(tcp_host_.to_string());
    if (with_port)
        s += common::message_text(common::msg::port_label) + portname_;
    if (type_.value() == protocol_type_definition::modbus)
        s += (boost::wformat(common::message_text(common::msg::port_settings)) % baud_.tag() % parity_.title()
              % stopbits_.title())
                 .str();
    return s;
}

bool protocol::params::operator==(const params& o) const
{
    if (type_ != o.type_)
        return false;
    // Over TCP the port, line settings, timeout and byte order are ignored. This side's flags
    // choose the branch, so swapping the operands can change the answer.
    if (tcp_avail_ && use_tcp_)
        return o.use_tcp_ && tcp_host_ == o.tcp_host_ && addr_ == o.addr_;
    switch (type_.value()) {
    case protocol_type_definition::korbus:
        return addr_ == o.addr_ && portname_ == o.portname_ && timeout_ == o.timeout_
               && (!tcp_avail_ || byteorder_ == o.byteorder_);
    case protocol_type_definition::modbus:
        return addr_ == o.addr_ && portname_ == o.portname_ && baud_ == o.baud_ && parity_ == o.parity_
               && stopbits_ == o.stopbits_ && timeout_ == o.timeout_ && byteorder_ == o.byteorder_;
    case protocol_type_definition::datfile:
        // The image file counts too: protocol::make opens it in place of the file that path and
        // serial number name.
        return serial_ == o.serial_ && path_ == o.path_ && image_file_ == o.image_file_;
    }
    return true;
}
