// The Modbus channel records of КОРДА-53.2ЛТ's external input modules: the older form below 0.02
// (byte 1 bit 7 a byte order other than 0-1-2-3), the newer from 0.02 (the byte order in bits 3-4,
// the network type in bit 7).
#include "helpers.hpp"
#include "kit/bus_protocol.hpp"

#include "family53/modbus_chan.hpp"

#include <gtest/gtest.h>

namespace lt_test {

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

} // namespace lt_test
