#pragma once
// Exchange parameters: how the program reaches one controller.

#include <string>
#include <utility>
#include <vector>

#include <boost/asio/ip/address_v4.hpp>

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "common/tagged_enum.hpp"

struct protocol_type_definition {
    enum value_type { korbus = 1, modbus = 2, datfile = 4 };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<const entry*, const entry*> all();
    // The types usable over a serial line or TCP that `mask` allows, in table order.
    static std::vector<entry> serial(unsigned mask);
};

struct protocol_baud_definition {
    enum value_type { b2400, b4800, b9600, b19200, b38400, b57600, b115200 };
    struct tag_type {
        const wchar_t* tag;
        const wchar_t* title;
        unsigned rate; // bit/s
    };
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<const entry*, const entry*> all();
};

struct protocol_parity_definition {
    enum value_type { no, even, odd };
    struct tag_type {
        const wchar_t* tag;
        const wchar_t* title;
        unsigned code; // Win32 parity code of the port settings
    };
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<const entry*, const entry*> all();
};

struct protocol_stopbits_definition {
    enum value_type { one, two };
    struct tag_type {
        const wchar_t* tag;
        const wchar_t* title;
        unsigned code; // Win32 stop-bit code of the port settings
    };
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<const entry*, const entry*> all();
};

// The order in which bytes 0-3 of a 32-bit value travel.
struct protocol_byteorder_definition {
    enum value_type { le, be, le2, be2 };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<const entry*, const entry*> all();
    // le and be.
    static std::pair<const entry*, const entry*> normal();
};

class protocol::params {
public:
    using type_t = tagged_enum<protocol_type_definition>;
    using baud_t = tagged_enum<protocol_baud_definition>;
    using parity_t = tagged_enum<protocol_parity_definition>;
    using stopbits_t = tagged_enum<protocol_stopbits_definition>;
    using byteorder_t = tagged_enum<protocol_byteorder_definition>;
    using address = boost::asio::ip::address_v4;

    params();

    type_t type() const { return type_; }
    void set_type(type_t v) { type_ = v; }
    // Bit mask of the type values the controller allows; never stored.
    unsigned avail_types() const { return avail_types_; }
    void set_avail_types(unsigned v) { avail_types_ = v; }
    unsigned char addr() const { return addr_; }
    void set_addr(unsigned char v) { addr_ = v; }
    const std::wstring& portname() const { return portname_; }
    void set_portname(const std::wstring& v) { portname_ = v; }
    baud_t baud() const { return baud_; }
    void set_baud(baud_t v) { baud_ = v; }
    parity_t parity() const { return parity_; }
    void set_parity(parity_t v) { parity_ = v; }
    stopbits_t stopbits() const { return stopbits_; }
    void set_stopbits(stopbits_t v) { stopbits_ = v; }
    byteorder_t byteorder() const { return byteorder_; }
    void set_byteorder(byteorder_t v) { byteorder_ = v; }
    // Reply timeout, ms.
    unsigned timeout() const { return timeout_; }
    void set_timeout(unsigned v) { timeout_ = v; }
    // Serial number and folder of a memory-image file; another one lets go of the image file.
    unsigned short serial() const { return serial_; }
    void set_serial(unsigned short v);
    const std::wstring& path() const { return path_; }
    void set_path(const std::wstring& v);
    // The memory-image file of the folder and serial number, whatever its name (the one a
    // document was opened from); empty: the file they name. Never stored.
    const std::wstring& image_file() const { return image_file_; }
    void set_image_file(const std::wstring& v) { image_file_ = v; }
    // The controller type offers TCP/IP; never stored.
    bool is_tcp_avail() const { return tcp_avail_; }
    void set_tcp_avail(bool v) { tcp_avail_ = v; }
    bool use_tcp() const { return use_tcp_; }
    void set_use_tcp(bool v) { use_tcp_ = v; }
    address tcp_host() const { return tcp_host_; }
    void set_tcp_host(address v) { tcp_host_ = v; }

    void save(s11n::storage& node) const;
    // Every key is optional; a missing one leaves its field as it is.
    void load(const s11n::storage& node);

    // The program-wide defaults, under the program's registry key "protocol".
    void save_as_default() const;
    void load_as_default();

    // One line for the status bar.
    std::wstring type_str(bool with_port) const;

    // Compares what matters for this side's type and link.
    bool operator==(const params& o) const;

private:
    type_t type_{protocol_type_definition::korbus};
    unsigned avail_types_ = 7;
    unsigned char addr_ = 0;
    std::wstring portname_;
    baud_t baud_{protocol_baud_definition::b38400};
    parity_t parity_;
    stopbits_t stopbits_;
    byteorder_t byteorder_;
    unsigned timeout_ = 500;
    unsigned short serial_ = 0;
    std::wstring path_;
    std::wstring image_file_;
    bool tcp_avail_ = false;
    bool use_tcp_ = false;
    address tcp_host_;
};
