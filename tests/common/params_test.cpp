#include "common/protocol_params.hpp"

#include <gtest/gtest.h>

#include "common/comm/serial_link.hpp"
#include "common/s11n/registry.hpp"
#include "test_device.hpp"

namespace params_test {

namespace {

using params = protocol::params;
using type = protocol_type_definition;

std::string error_text(auto fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

std::vector<std::pair<std::wstring, std::wstring>> children(const s11n::storage& node)
{
    std::vector<std::pair<std::wstring, std::wstring>> out;
    for (const auto& c : node)
        out.emplace_back(c.name(), c.value());
    return out;
}

params with_modbus()
{
    params p;
    p.set_type(params::type_t(type::modbus));
    p.set_addr(17);
    p.set_baud(params::baud_t(protocol_baud_definition::b19200));
    p.set_parity(params::parity_t(protocol_parity_definition::odd));
    p.set_timeout(1200);
    return p;
}

TEST(exchange_params, defaults_and_stored_layout)
{
    params p;
    EXPECT_EQ(p.type().value(), type::korbus);
    EXPECT_EQ(p.avail_types(), 7u);
    EXPECT_EQ(p.baud().record().rate, 38400u);
    EXPECT_EQ(p.timeout(), 500u);
    EXPECT_FALSE(p.is_tcp_avail());
    auto ports = comm::serial_link::names();
    EXPECT_EQ(p.portname(), ports.empty() ? L"COM1" : ports.front());

    p.set_type(params::type_t(type::modbus));
    p.set_addr(247);
    p.set_portname(L"ttyUSB7");
    p.set_parity(params::parity_t(protocol_parity_definition::even));
    p.set_stopbits(params::stopbits_t(protocol_stopbits_definition::two));
    p.set_byteorder(params::byteorder_t(protocol_byteorder_definition::be2));
    p.set_serial(1234);
    p.set_image_file(L"/media/usb/eepr1234 (копия).dat"); // the session's own
    p.set_use_tcp(true);
    p.set_tcp_host(params::address({10, 1, 2, 3}));
    s11n::storage node;
    p.save(node);
    EXPECT_EQ(children(node), (std::vector<std::pair<std::wstring, std::wstring>>{{L"type", L"modbus"},
                                                                                  {L"addr", L"247"},
                                                                                  {L"port", L"ttyUSB7"},
                                                                                  {L"baud", L"38400"},
                                                                                  {L"parity", L"even"},
                                                                                  {L"stopbits", L"two"},
                                                                                  {L"timeout", L"500"},
                                                                                  {L"byteorder", L"be2"},
                                                                                  {L"serial", L"1234"},
                                                                                  {L"path", L""},
                                                                                  {L"use_tcp", L"1"},
                                                                                  {L"tcp_host", L"10.1.2.3"}}));
}

TEST(exchange_params, load_reads_what_is_there)
{
    s11n::storage node;
    node.put(L"parity", std::wstring(L"EVEN"));
    node.put(L"addr", std::wstring(L"-1"));
    node.put(L"serial", std::wstring(L"70000"));
    node.put(L"tcp_host", std::wstring(L"plc.local"));
    node.put(L"baud", std::wstring(L"9600"));
    params p;
    p.set_timeout(800);
    p.load(node);
    EXPECT_EQ(p.parity().value(), protocol_parity_definition::even);
    EXPECT_EQ(p.addr(), 255);
    EXPECT_EQ(p.serial(), 70000 % 65536);
    EXPECT_EQ(p.tcp_host(), params::address());
    EXPECT_EQ(p.baud().record().rate, 9600u);
    EXPECT_EQ(p.timeout(), 800u); // missing keys leave their fields
    EXPECT_EQ(p.type().value(), type::korbus);

    s11n::storage spaced;
    spaced.put(L"parity", std::wstring(L"even "));
    EXPECT_EQ(error_text([&] { p.load(spaced); }), ".parity=even  должно быть одним из значений: no, even, odd");
    s11n::storage number(nullptr, L"params");
    number.put(L"timeout", std::wstring(L"fast"));
    EXPECT_EQ(error_text([&] { p.load(number); }), "params.timeout=fast должно быть целым значением без знака");
}

// A port saved on another computer stays as stored in a document; the defaults of new documents
// take this computer's first port instead, when it has any.
TEST(exchange_params, port_that_is_not_here)
{
    s11n::storage node;
    node.put(L"port", std::wstring(L"COM3"));
    params p;
    p.load(node);
    EXPECT_EQ(p.portname(), L"COM3");
}

TEST(exchange_params, type_str)
{
    params p;
    p.set_type(params::type_t(type::modbus));
    p.set_portname(L"COM2");
    p.set_baud(params::baud_t(protocol_baud_definition::b9600));
    EXPECT_EQ(p.type_str(true), L"Протокол: MODBUS  Порт: COM2 (скорость: 9600; четность: нет; стоп-биты: 1)");
    EXPECT_EQ(p.type_str(false), L"Протокол: MODBUS (скорость: 9600; четность: нет; стоп-биты: 1)");
    p.set_type(params::type_t(type::datfile));
    EXPECT_EQ(p.type_str(true), L"Протокол: .DAT-файл  Порт: COM2");
    p.set_type(params::type_t(type::korbus));
    p.set_use_tcp(true);
    p.set_tcp_host(params::address({10, 0, 0, 5}));
    EXPECT_EQ(p.type_str(true), L"Протокол: КОРБАС  Порт: COM2");
    p.set_tcp_avail(true);
    EXPECT_EQ(p.type_str(true), L"Протокол: КОРБАС  TCP/IP: 10.0.0.5");
}

TEST(exchange_params, equality_looks_at_what_the_type_uses)
{
    params a, b;
    b.set_baud(params::baud_t(protocol_baud_definition::b9600));
    b.set_path(L"/tmp");
    EXPECT_TRUE(a == b); // korbus: baud and folder do not matter
    b.set_timeout(501);
    EXPECT_TRUE(a != b);

    a.set_type(params::type_t(type::modbus));
    b = a;
    b.set_baud(params::baud_t(protocol_baud_definition::b9600));
    EXPECT_FALSE(a == b);
    b = a;
    b.set_byteorder(params::byteorder_t(protocol_byteorder_definition::le2));
    EXPECT_FALSE(a == b);

    a.set_type(params::type_t(type::datfile));
    b = a;
    b.set_addr(4);
    b.set_portname(L"other");
    EXPECT_TRUE(a == b);
    b.set_serial(9);
    EXPECT_FALSE(a == b);

    // TCP on this side: type, use, host and address only.
    a = params();
    a.set_tcp_avail(true);
    a.set_use_tcp(true);
    b = a;
    b.set_portname(L"other");
    b.set_timeout(1);
    EXPECT_TRUE(a == b);
    b.set_use_tcp(false);
    EXPECT_FALSE(a == b);
    b = a;
    b.set_tcp_host(params::address({1, 2, 3, 4}));
    EXPECT_FALSE(a == b);
    // korbus with TCP offered but not chosen also compares the byte order.
    a.set_use_tcp(false);
    b = a;
    b.set_byteorder(params::byteorder_t(protocol_byteorder_definition::be));
    EXPECT_FALSE(a == b);
    a.set_tcp_avail(false);
    EXPECT_TRUE(a == b);
}

TEST(exchange_params, selections)
{
    auto names = [](const std::vector<protocol_type_definition::entry>& v) {
        std::vector<std::wstring> out;
        for (const auto& e : v)
            out.push_back(e.record.tag);
        return out;
    };
    EXPECT_EQ(names(type::serial(7)), (std::vector<std::wstring>{L"korbus", L"modbus"}));
    EXPECT_EQ(names(type::serial(5)), (std::vector<std::wstring>{L"korbus"}));
    EXPECT_EQ(names(type::serial(4)), std::vector<std::wstring>{});
    auto [first, last] = protocol_byteorder_definition::normal();
    ASSERT_EQ(last - first, 2);
    EXPECT_EQ(std::wstring(first[1].record.tag), L"be");
    EXPECT_EQ(params::parity_t(protocol_parity_definition::odd).record().code, 1u);
    EXPECT_EQ(params::stopbits_t(protocol_stopbits_definition::two).record().code, 2u);
}

TEST(exchange_params, program_defaults)
{
    temp_settings settings;
    params p;
    p.set_addr(42);
    p.load_as_default(); // nothing saved yet: unchanged
    EXPECT_EQ(p.addr(), 42);

    params saved = with_modbus();
    saved.save_as_default();
    s11n::storage stored;
    s11n::registry::read(s11n::registry::app_reg_key() + L"\\protocol", stored);
    EXPECT_EQ(stored.get_child(L"type").value(), L"modbus");

    params back;
    back.load_as_default();
    EXPECT_TRUE(back == saved);
    params limited;
    limited.set_avail_types(5);
    limited.load_as_default();
    EXPECT_EQ(limited.type().value(), type::korbus);
    EXPECT_EQ(limited.addr(), 17);
    EXPECT_EQ(limited.avail_types(), 5u);
}

} // namespace

} // namespace params_test
