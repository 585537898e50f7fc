// The Modbus channel records of КОРДА-53.2ЛТ's external input modules: the older form below 0.02
// (byte 1 bit 7 a byte order other than 0-1-2-3), the newer from 0.02 (the byte order in bits 3-4,
// the network type in bit 7).
#include "helpers.hpp"
#include "kit/bus_protocol.hpp"
#include "kit/korbus_link.hpp"

#include "family53/modbus_chan.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace lt_test {
namespace modbus_records_test {

TEST(lt_modbus_records, the_record_form_by_version)
{
    struct row {
        fv ver;
        unsigned at;
        unsigned char order_and_net;
        modbus_chan::net_type_t net_back;
        unsigned order_back;
    } const rows[] = {
        // The older form keeps only whether the order is other than the first.
        {{0, 0x42}, 27597, 0x80, modbus_chan::rs485, 1},
        {{0, 0x43}, 27597, 0x80 | 0x10, modbus_chan::ethernet, 2},
        {{0, 0x48}, 30493, 0x80 | 0x10, modbus_chan::ethernet, 2},
    };
    for (row const& r : rows) {
        device_t d = of_version(r.ver);
        modif m = d.mod();
        m.set_ext_inps(0, ext_input_module_definition::s3);
        d.set_mod(m);
        set_bus_protocol(d, protocol_type_definition::modbus);
        ASSERT_TRUE(d.mod().is_ext_modbus()) << vs(r.ver);
        modbus_chan& c = *d.inps()[4][0].modbus();
        c.set_net_type(modbus_chan::ethernet);
        c.set_net_link(3);
        c.set_byteorder(tagged_enum<protocol_byteorder_definition>(2u));
        c.set_addr(0x1234);
        memory_controller ctl;
        write_into(d, ctl);
        bytes const rec = test_doubles::mem(ctl, r.at, 4);
        EXPECT_EQ(rec[0], 3) << vs(r.ver);
        EXPECT_EQ(rec[1] & 0x98, r.order_and_net) << vs(r.ver);
        EXPECT_EQ(bytes(rec.begin() + 2, rec.end()), (bytes{0x34, 0x12})) << vs(r.ver);
        device_t back = d;
        modbus_chan& before = *back.inps()[4][0].modbus();
        before.set_net_type(modbus_chan::rs485);
        before.set_byteorder(tagged_enum<protocol_byteorder_definition>(0u));
        ctl.set_dev(&back);
        back.inps().read(ctl);
        ASSERT_NE(back.inps()[4][0].modbus(), nullptr) << vs(r.ver);
        modbus_chan const& b = *back.inps()[4][0].modbus();
        EXPECT_EQ(b.net_type(), r.net_back) << vs(r.ver);
        EXPECT_EQ(b.byteorder().value(), r.order_back) << vs(r.ver);
    }
}

} // namespace modbus_records_test
} // namespace lt_test

namespace lt_test {
namespace modbus_records_test {

namespace {

// A controller at version v whose first external module is served over Modbus, its first input
// enabled with the byte order given.
device_t modbus_input_at(fv ver, unsigned order)
{
    device_t d = of_version(ver);
    modif m = d.mod();
    m.set_ext_inps(0, ext_input_module_definition::s3);
    d.set_mod(m);
    set_bus_protocol(d, protocol_type_definition::modbus);
    input& in = d.inps()[4][0];
    in.set_enabled(true);
    in.modbus()->set_byteorder(tagged_enum<protocol_byteorder_definition>(order));
    in.modbus()->set_addr_space(tagged_enum<modbus_addr_space_definition>(modbus_addr_space_definition::holding));
    in.modbus()->set_addr(0x1234);
    return d;
}

} // namespace

// The older entry keeps only whether the order is the first: a document lowered below the entry's
// gate with the order 1-0-3-2 or 3-2-1-0 is an error on the byte order, and the write stops before
// the inputs reach the controller. From the gate the order is written, read and verified.
TEST(lt_modbus_records, byte_order_the_older_entry_cannot_hold)
{
    struct row {
        fv ver;
        unsigned order;
        wchar_t const* error; // nullptr: no record, the write verifies
    } const rows[] = {
        {{0, 0x42}, 2, L"Для версии процессора младше 0.02 порядок байт 1-0-3-2 отсутствует"},
        {{0, 0x42}, 3, L"Для версии процессора младше 0.02 порядок байт 3-2-1-0 отсутствует"},
        {{0, 0x42}, 1, nullptr},
        {{0, 0x43}, 2, nullptr},
    };
    for (row const& r : rows) {
        device_t const d = modbus_input_at(r.ver, r.order);
        input const& in = d.inps()[4][0];
        unit::validator v(d);
        d.validate(v);
        std::vector<std::wstring> found;
        for (auto const& rec : v)
            if (rec.source() == &in && rec.cause() == input::BYTEORDER_CAUSE
                && rec.type() == unit::validator::record::error)
                found.push_back(rec.descr());
        sim::controller ctl;
        sim::server srv{ctl, sim::dialect::korbus, sim::wire::tcp, 5};
        ctl.set_mod(d.mod().raw(true));
        auto k = test_doubles::korbus_to(srv, sim::wire::tcp, 5);
        unsigned const entry = 27597;
        if (r.error) {
            EXPECT_EQ(found, std::vector<std::wstring>{r.error}) << vs(r.ver) << " " << r.order;
            EXPECT_NE(error_of([&] { d.write(*k); }).find("Вход 11.01: порядок байт"), std::string::npos)
                << vs(r.ver) << " " << r.order;
            EXPECT_EQ(ctl.memory(entry, 4), (bytes{0, 0, 0, 0})) << vs(r.ver) << " " << r.order;
            continue;
        }
        EXPECT_TRUE(found.empty()) << vs(r.ver) << " " << r.order;
        d.write(*k);
        unsigned const held = r.ver.is_from({0, 0x43}) ? r.order << 3 : 0x80;
        bytes const rec = ctl.memory(entry, 4);
        EXPECT_EQ(rec[1] & 0x98u, held) << vs(r.ver) << " " << r.order;
        EXPECT_EQ(bytes(rec.begin() + 2, rec.end()), (bytes{0x34, 0x12})) << vs(r.ver) << " " << r.order;
        EXPECT_EQ(error_of([&] { d.verify(*k); }), "no error") << vs(r.ver) << " " << r.order;
    }
}

} // namespace modbus_records_test
} // namespace lt_test

namespace lt_test {
namespace modbus_records_test {

// The data type (byte 1 bit 5) and group polling switched off (bit 6) of a register value: an edit
// of either alone is a change of the document, and a controller that holds the other fails verify.
TEST(lt_modbus_records, data_type_and_group_polling_are_compared)
{
    struct row {
        char const* what;
        unsigned char bit;
        std::function<void(modbus_chan&)> edit;
    } const rows[] = {
        {"integer data", 0x20,
         [](modbus_chan& c) {
             c.set_data_type(tagged_enum<modbus_data_type_definition>(modbus_data_type_definition::integer));
         }},
        {"group polling off", 0x40, [](modbus_chan& c) { c.set_group_scan_disabled(true); }},
    };
    for (row const& r : rows) {
        device_t const d = modbus_input_at({0, 0x43}, 0);
        device_t edited = d;
        r.edit(*edited.inps()[4][0].modbus());
        EXPECT_FALSE(edited.inps() == d.inps()) << r.what;

        sim::controller ctl;
        sim::server srv{ctl, sim::dialect::korbus, sim::wire::tcp, 5};
        ctl.set_mod(edited.mod().raw(true));
        auto k = test_doubles::korbus_to(srv, sim::wire::tcp, 5);
        edited.write(*k);
        unsigned const at = 27597 + 1;
        bytes held = ctl.memory(at, 1);
        EXPECT_EQ(held[0] & r.bit, r.bit) << r.what;
        EXPECT_EQ(error_of([&] { edited.verify(*k); }), "no error") << r.what;
        held[0] = static_cast<unsigned char>(held[0] & ~r.bit);
        ctl.set_memory(at, held);
        EXPECT_NE(error_of([&] { edited.verify(*k); }).find("не совпадает"), std::string::npos) << r.what;
        EXPECT_EQ(error_of([&] { d.verify(*k); }), "no error") << r.what;
    }
}

} // namespace modbus_records_test
} // namespace lt_test
