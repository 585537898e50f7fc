/*
 * Holds the rules behind the dialogs, apart from their windows: texts and selections go in,
 * checked values and row lists come out. exch_params_init() fills the fields from the protocol
 * parameters, enabled() tells which controls can be used for the current choices, and
 * exch_params_apply() checks the fields and writes them back. Both functions need the same dialog
 * id: 201 has every setting, 211 has fixed serial settings with a choice of Ethernet, and any
 * other id is serial only. Input that a user must correct is thrown as field_error with the id of
 * its control.
 */
#include "app/dialog_logic.hpp"

#include "app/controls.hpp"
#include "app/message_text.hpp"
#include "app/prototypes.hpp"

#include "app/document_file.hpp"

#include "common/s11n/registry.hpp"

#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <filesystem>

namespace {

namespace ids = ctl::exch_params;

// A decimal number of the text within [low, high]; false otherwise.
bool parse_number(const std::wstring& text, unsigned long low, unsigned long high, unsigned long& out)
{
    // Accepts digits alone, since stoul would also take a sign, leading blanks or trailing
    // letters: "007" gives 7, while "+7" and "7x" are refused. The limit of 10 digits keeps the
    // value within a 64-bit unsigned long, so stoul does not throw.
    if (text.empty() || text.size() > 10
        || !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return false;
    const unsigned long v = std::stoul(text);
    if (v < low || v > high)
        return false;
    out = v;
    return true;
}

template <class T>
T table_value(int selection)
{
    // No selection, or one past the table, reads as the first entry.
    return T(selection);
}

void apply_common(const exch_params_fields& f, protocol::params& p)
{
    // A text that is no number up to 1000000 raises no error; the timeout in p stays as it was.
    unsigned long timeout = 0;
    if (parse_number(f.timeout, 0, 1000000, timeout))
        p.set_timeout(static_cast<unsigned>(timeout));
}

void apply_host(const exch_params_fields& f, protocol::params& p)
{
    p.set_use_tcp(p.is_tcp_avail() && !f.rs485);
    p.set_tcp_host(boost::asio::ip::make_address_v4(platform::sys::wide_to_utf8(f.tcp_host)));
}

void apply_addr(const exch_params_fields& f, protocol::params& p)
{
    // Address 0 stands for "no address", and exch_params_init() reads it back as the cleared box.
    // With the box set, 1 to 31 pass, while "0", "32" and an empty text throw.
    if (!f.use_addr) {
        p.set_addr(0);
        return;
    }
    unsigned long addr = 0;
    if (!parse_number(f.addr, 1, 31, addr))
        throw field_error(message_text(msg::address_range), ids::addr);
    p.set_addr(static_cast<unsigned char>(addr));
}

std::wstring selected_port(const exch_params_fields& f)
{
    return f.port >= 0 && f.port < static_cast<int>(f.ports.size()) ? f.ports[static_cast<std::size_t>(f.port)]
                                                                    : std::wstring();
}

} // namespace

bool exch_params_fields::enabled(int control) const
{
    // The serial line's settings follow the RS-485 choice and the host its opposite. Speed, parity
    // and stop bits also need modbus, as they are closed while korbus is chosen. Controls not
    // listed are open.
    switch (control) {
    case ids::korbus: return korbus_enabled;
    case ids::modbus: return modbus_enabled;
    case ids::ethernet: return ethernet_enabled;
    case ids::host: return !rs485;
    case ids::port:
    case ids::timeout:
    case ids::timeout_spin: return rs485;
    case ids::baud:
    case ids::parity:
    case ids::stopbits: return rs485 && !korbus;
    case ids::addr:
    case ids::addr_spin: return use_addr;
    default: return true;
    }
}

exch_params_fields exch_params_init(unsigned dialog, const protocol::params& p, std::vector<std::wstring> ports)
{
    exch_params_fields f;
    f.ports = std::move(ports);
    // The first port is preselected when the stored name matches none, and -1 means there is
    // nothing to select. The comparison ignores case, so "COM1" finds "com1".
    f.port = f.ports.empty() ? -1 : 0;
    for (std::size_t i = 0; i < f.ports.size(); ++i)
        if (boost::algorithm::iequals(f.ports[i], p.portname())) {
            f.port = static_cast<int>(i);
            break;
        }
    f.timeout = std::to_wstring(p.timeout());
    f.use_addr = p.addr() != 0;
    // Without an address the field shows 1, the lowest valid one, so setting the box gives
    // acceptable input at once.
    f.addr = std::to_wstring(p.addr() ? p.addr() : 1);
    f.tcp_host = platform::sys::utf8_to_wide(p.tcp_host().to_string());
    if (dialog == 201) {
        f.korbus = p.type().value() != protocol_type_definition::modbus;
        // Bit 0 of the mask stands for korbus and bit 1 for modbus: a mask of 2 closes the first
        // and opens the second.
        f.korbus_enabled = (p.avail_types() & 1) != 0;
        f.modbus_enabled = (p.avail_types() & 2) != 0;
        f.baud = p.baud().value();
        f.parity = p.parity().value();
        f.stopbits = p.stopbits().value();
    }
    if (dialog == 201 || dialog == 211) {
        // Ethernet is shown only when the device offers it and the parameters use it; a stored TCP
        // choice without that support falls back to the serial line.
        f.rs485 = !(p.is_tcp_avail() && p.use_tcp());
        f.ethernet_enabled = p.is_tcp_avail();
    } else {
        f.rs485 = true;
        f.ethernet_enabled = false;
    }
    return f;
}

void exch_params_apply(unsigned dialog, const exch_params_fields& f, protocol::params& p)
{
    // The setters act on p at once. When a check below throws, the values handled before it are
    // already stored, so a caller that must keep the old ones passes a copy.
    if (dialog == 201) {
        p.set_type(
            protocol::params::type_t(f.korbus ? protocol_type_definition::korbus : protocol_type_definition::modbus));
        p.set_portname(selected_port(f));
        // A port is required only for the serial line; over Ethernet an empty name is accepted.
        if (f.rs485 && p.portname().empty())
            throw field_error(message_text(msg::choose_port), ids::port);
        p.set_baud(table_value<protocol::params::baud_t>(f.baud));
        p.set_parity(table_value<protocol::params::parity_t>(f.parity));
        p.set_stopbits(table_value<protocol::params::stopbits_t>(f.stopbits));
        apply_common(f, p);
        apply_host(f, p);
    } else {
        p.set_type(protocol::params::type_t(protocol_type_definition::korbus));
        p.set_portname(selected_port(f));
        // These forms have no controls for the line settings, so fixed values replace whatever p
        // held before.
        p.set_baud(protocol::params::baud_t(protocol_baud_definition::b38400));
        p.set_parity(protocol::params::parity_t(protocol_parity_definition::no));
        p.set_stopbits(protocol::params::stopbits_t(protocol_stopbits_definition::one));
        apply_common(f, p);
        if (dialog == 211)
            apply_host(f, p);
        else
            p.set_use_tcp(false);
    }
    apply_addr(f, p);
    // Defaults that cannot be kept leave the document's parameters set; the main window tells
    // of the settings file once.
    try {
        // Comes last, so that values refused by a check never become the defaults.
        p.save_as_default();
    } catch (const s11n::registry::write_error&) {}
}

void usb_export_check(const std::wstring& path, const std::wstring& serial_text, std::wstring& path_out,
                      unsigned short& serial_out)
{
    path_out = path;
    // The error code makes exists() return false instead of throwing, so a path that cannot be
    // examined gets the same message as a missing one.
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(fs_path(path), ec))
        throw field_error(message_text(msg::path_missing), ctl::usb_export::path);
    unsigned long serial = 0;
    if (!parse_number(serial_text, 0, 9999, serial))
        throw field_error(message_text(msg::serial_range), ctl::usb_export::serial);
    // Zero passes the range test above on purpose of its own message, leaving 1 to 9999 as valid
    // numbers.
    if (serial == 0)
        throw field_error(message_text(msg::serial_positive), ctl::usb_export::serial);
    serial_out = static_cast<unsigned short>(serial);
}

device::password pad_password(const std::wstring& text)
{
    device::password pw;
    // Filled first, so a short text is padded on the right with the digit '0' and an empty one
    // becomes all '0'. Text beyond the password's length is dropped.
    pw.fill(L'0');
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), pw.size()), pw.begin());
    return pw;
}

device::passwords dialog_passwords(const device& dev, const std::array<std::wstring, 3>& fields)
{
    device::passwords out;
    // Bounded by both counts, so a device with more than three passwords gets only three. With a
    // mask of 5 (binary 101) and three passwords, the first and third come from the fields and the
    // second is all '0', which keeps each password at its own position.
    for (unsigned i = 0; i < dev.pass_count() && i < fields.size(); ++i) {
        const bool enabled = (dev.pass_mask() >> i) & 1;
        out.push_back(pad_password(enabled ? fields[i] : std::wstring()));
    }
    return out;
}

std::vector<std::size_t> validator_rows(const unit::validator& v, bool errors_only)
{
    std::vector<std::size_t> rows;
    // Counts every record, shown or not, so a row leads back to its record: for warning, error,
    // error the errors-only list is 1, 2.
    std::size_t i = 0;
    for (const auto& r : v) {
        if (!errors_only || r.type() == unit::validator::record::error)
            rows.push_back(i);
        ++i;
    }
    return rows;
}

std::vector<new_config_row> new_config_rows(const device::factory::prototype_list& prototypes)
{
    std::vector<new_config_row> rows;
    for (const auto& group : group_prototypes(prototypes)) {
        bool first = true;
        for (int k : group) {
            // The last value marks where a new group begins, except at the top of the list: groups
            // {0, 2} and {1} give false, false, true. The index k refers to the prototype list,
            // not to the row.
            rows.push_back({prototypes[static_cast<std::size_t>(k)]->descr(), k, first && !rows.empty()});
            first = false;
        }
    }
    return rows;
}
