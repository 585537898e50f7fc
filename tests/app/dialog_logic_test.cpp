/*
 * Checks the decisions behind the dialogs without opening a window, by calling the functions that
 * fill, check and store their fields. The exchange parameter tests take protocol::params through
 * exch_params_init into a plain field struct, change single fields as a user would, and hand the
 * struct to exch_params_apply, which writes the parameters back and also stores them as the
 * defaults. A refused field arrives as a field_error that carries the id of the control at fault.
 * The remaining tests cover the USB export check, the padding of passwords and the order of list
 * rows.
 */
#include "app/dialog_logic.hpp"
#include "app/message_text.hpp"

#include "fixtures.hpp"

#include <climits>

#include <gtest/gtest.h>

namespace dialog_logic_test {

namespace {

// The port field is an index into this list: ttyUSB0 is 1, and -1 means that nothing is selected.
const std::vector<std::wstring> ports{L"ttyS0", L"ttyUSB0"};

protocol::params base_params()
{
    // The port name differs from its list entry by case alone, and the timeout of 700 is a mark
    // that shows later whether a refused text left the old value in place.
    protocol::params p;
    p.set_avail_types(3);
    p.set_tcp_avail(true);
    p.set_portname(L"TTYUSB0");
    p.set_addr(5);
    p.set_timeout(700);
    return p;
}

// Returns the id of the control that was refused, or 0 when the fields were accepted. Other
// exceptions pass through and fail the calling test.
int failing_control(unsigned dialog, const exch_params_fields& f, protocol::params& p)
{
    try {
        exch_params_apply(dialog, f, p);
    } catch (const field_error& e) {
        return e.control;
    }
    return 0;
}

} // namespace

TEST(exchange_params_dialogs, start_from_the_document_parameters)
{
    test_folder t;
    auto p = base_params();
    // The type datfile has no choice of its own in the dialog, so OK turns such a document into a
    // korbus one.
    p.set_type(protocol::params::type_t(protocol_type_definition::datfile));
    auto f = exch_params_init(201, p, ports);
    EXPECT_TRUE(f.korbus); // a FLASH image document shows КОРБАС
    EXPECT_EQ(f.port, 1);  // case-insensitive match
    EXPECT_TRUE(f.use_addr);
    EXPECT_EQ(f.addr, L"5");
    EXPECT_TRUE(f.ethernet_enabled);
    exch_params_apply(201, f, p);
    EXPECT_EQ(p.type(), protocol_type_definition::korbus);
    // The list's spelling is stored, not the TTYUSB0 the parameters came with.
    EXPECT_EQ(p.portname(), L"ttyUSB0");

    p.set_portname(L"ttyACM9");
    EXPECT_EQ(exch_params_init(201, p, ports).port, 0); // unknown port: the first
    EXPECT_EQ(exch_params_init(201, p, {}).port, -1);
}

TEST(exchange_params_dialogs, enabling_rules)
{
    test_folder t;
    auto f = exch_params_init(201, base_params(), ports);
    // Clearing korbus means MODBUS. The list 1012 is open only for MODBUS over RS-485, while the
    // host 1002 and the port 1011 follow the choice of link alone.
    f.korbus = false;
    EXPECT_TRUE(f.enabled(1012));
    EXPECT_FALSE(f.enabled(1002));
    f.rs485 = false;
    EXPECT_FALSE(f.enabled(1012));
    EXPECT_FALSE(f.enabled(1011));
    EXPECT_TRUE(f.enabled(1002));
    f.use_addr = false;
    EXPECT_FALSE(f.enabled(1023));
    auto p = base_params();
    // A stored wish for TCP yields to a device without it: the fields start on RS-485.
    p.set_tcp_avail(false);
    p.set_use_tcp(true);
    auto g = exch_params_init(201, p, ports);
    EXPECT_FALSE(g.ethernet_enabled);
    EXPECT_TRUE(g.rs485);
}

TEST(exchange_params_dialogs, ok_checks_in_order_and_saves_defaults)
{
    test_folder t;
    struct {
        unsigned dialog;
        bool rs485;
        int port;
        std::wstring addr;
        bool use_addr;
        int failing;
    } cases[] = {
        {201, true, -1, L"5", true, 1011}, // RS-485 without a port
        {201, false, -1, L"5", true, 0},   // Ethernet accepts no port
        {211, true, -1, L"5", true, 0},    // 211 takes an empty port
        {201, true, 0, L"32", true, 1023}, {201, true, 0, L"0", true, 1023},
        {210, true, 0, L"", true, 1023},   {210, true, 0, L"abc", false, 0}, // unchecked: the text is not looked at
        {211, true, 0, L"31", true, 0},
    };
    // The table's last column is the control expected to be refused, 0 for none. Addresses run
    // from 1 to 31 while the box is ticked, so 32, 0 and a blank text are refused and 31 passes.
    for (const auto& c : cases) {
        auto p = base_params();
        auto f = exch_params_init(c.dialog, p, ports);
        f.rs485 = c.rs485;
        f.port = c.port;
        f.addr = c.addr;
        f.use_addr = c.use_addr;
        EXPECT_EQ(failing_control(c.dialog, f, p), c.failing) << c.dialog << " " << c.addr;
    }
    auto p = base_params();
    auto f = exch_params_init(201, p, ports);
    f.korbus = false;
    // These are list positions: baud 2 is 9600, since position 0 is 2400, and parity 2 is odd.
    f.baud = 2;
    f.parity = 2;
    f.stopbits = 1;
    f.timeout = L"1000001"; // out of range: kept
    f.addr = L"9";
    exch_params_apply(201, f, p);
    EXPECT_EQ(p.type(), protocol_type_definition::modbus);
    EXPECT_EQ(p.baud(), protocol_baud_definition::b9600);
    EXPECT_EQ(p.parity(), protocol_parity_definition::odd);
    // Unlike a bad address, a bad timeout raises no error, so the 700 of base_params stays.
    EXPECT_EQ(p.timeout(), 700u);
    EXPECT_EQ(p.addr(), 9);
    // A fresh object can know MODBUS and address 9 only from what the apply above stored.
    protocol::params defaults;
    defaults.load_as_default();
    EXPECT_EQ(defaults.type(), protocol_type_definition::modbus);
    EXPECT_EQ(defaults.addr(), 9);

    // Selections outside the lists read as their first entries.
    for (int bad : {-1, 7, 1000, INT_MAX}) {
        // Each round starts from 9600 and odd parity, so the first entries seen below come from
        // the bad index and not from the earlier values.
        auto q = p;
        auto g = f;
        g.baud = g.parity = g.stopbits = bad;
        exch_params_apply(201, g, q);
        EXPECT_EQ(q.baud(), protocol_baud_definition::b2400) << bad;
        EXPECT_EQ(q.parity(), protocol_parity_definition::no) << bad;
        EXPECT_EQ(q.stopbits(), protocol_stopbits_definition::one) << bad;
    }

    // The reduced dialogs always store korbus at 38400, no parity, one stop bit.
    for (unsigned dialog : {210u, 211u}) {
        auto q = p;
        auto g = exch_params_init(dialog, q, ports);
        // Both dialogs are asked for Ethernet, but only 211 can store it.
        g.rs485 = false;
        exch_params_apply(dialog, g, q);
        EXPECT_EQ(q.type(), protocol_type_definition::korbus);
        EXPECT_EQ(q.baud(), protocol_baud_definition::b38400);
        EXPECT_EQ(q.parity(), protocol_parity_definition::no);
        EXPECT_EQ(q.stopbits(), protocol_stopbits_definition::one);
        EXPECT_EQ(q.use_tcp(), dialog == 211);
    }
    // A bad host text is the parser's error, not a field error.
    f.tcp_host = L"300.1.1.1";
    EXPECT_ANY_THROW(exch_params_apply(201, f, p));
}

TEST(usb_export_dialog, serial_and_path_checks)
{
    test_folder t;
    write_bytes(t.file("file"), "x");
    struct {
        std::wstring path, serial;
        int failing;
        std::wstring text;
    } cases[] = {
        {t.wfile(""), L"9999", 0, L""},
        {t.wfile("file"), L"1", 0, L""}, // a file passes the check
        {L"", L"1", 1076, message_text(40)},
        {t.wfile("none"), L"1", 1076, message_text(40)},
        {t.wfile(""), L"10000", 1079, message_text(41)},
        {t.wfile(""), L"", 1079, message_text(41)},
        {t.wfile(""), L"-1", 1079, message_text(41)},
        {t.wfile(""), L"0", 1079, message_text(42)},
    };
    for (const auto& c : cases) {
        std::wstring path;
        unsigned short serial = 0;
        // Both outcomes are checked: a wrongly accepted row fails on c.failing, a wrongly refused
        // one on the control id. Zero has a message of its own, 42, while blank, negative and too
        // large numbers share 41.
        try {
            usb_export_check(c.path, c.serial, path, serial);
            EXPECT_EQ(c.failing, 0) << c.serial;
            EXPECT_EQ(serial, std::stoul(c.serial));
        } catch (const field_error& e) {
            EXPECT_EQ(e.control, c.failing) << c.serial;
            EXPECT_EQ(e.message(), c.text);
        }
    }
}

TEST(password_dialog, passwords_are_padded_or_cut)
{
    EXPECT_EQ(std::wstring(pad_password(L"12").data(), 8), L"12000000");
    EXPECT_EQ(std::wstring(pad_password(L"").data(), 8), L"00000000");
    EXPECT_EQ(std::wstring(pad_password(L"123456789").data(), 8), L"12345678");
    app_device dev; // two passwords
    // Three texts for two passwords: the third is dropped.
    const auto pw = dialog_passwords(dev, {L"1", L"22", L"333"});
    ASSERT_EQ(pw.size(), 2u);
    EXPECT_EQ(std::wstring(pw[1].data(), 8), L"22000000");
}

TEST(validator_dialog, rows_and_new_configuration_list)
{
    app_device dev;
    unit::validator v(dev);
    v.add({unit::validator::record::warning, L"w1", nullptr, 0});
    v.add({unit::validator::record::error, L"e", &dev, 1});
    v.add({unit::validator::record::warning, L"w2", nullptr, 2});
    // The rows are positions in the validator's record list, so the single error keeps its index 1
    // when the warnings are hidden.
    EXPECT_EQ(validator_rows(v, true), std::vector<std::size_t>{1});
    EXPECT_EQ(validator_rows(v, false), (std::vector<std::size_t>{0, 1, 2}));

    device::factory::prototype_list list;
    for (const wchar_t* t : {L"zvm", L"korda46t", L"korda42t", L"korda46lt", L"korda42tt", L"korda77"})
        list.push_back(std::make_unique<app_device>(t, std::wstring(L"Д ") + t));
    const auto rows = new_config_rows(list);
    std::vector<int> order;
    std::vector<bool> tall;
    for (const auto& r : rows) {
        order.push_back(r.prototype);
        tall.push_back(r.group_start);
    }
    // The korda42 types, prototypes 2 and 4, come first, then the korda46 types 1 and 3, then
    // korda77 and zvm. A row is tall where a new group begins, except at the very top of the list.
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3, 5, 0}));
    EXPECT_EQ(tall, (std::vector<bool>{false, false, true, false, true, true}));
    EXPECT_EQ(rows[0].text, L"Д korda42t");
}

} // namespace dialog_logic_test
