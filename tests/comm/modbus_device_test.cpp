// Modbus with a device: the model signature of its modification record chooses the special
// addresses, the register addressing and the clock layout.
#include "common/comm/modbus.hpp"
#include "common/comm/tcp_link.hpp"
#include "common/device.hpp"
#include "helpers.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

namespace modbus_device_test {

using comm::modbus;
using comm_test::bytes;
using comm_test::memory_link;

namespace {

// A controller type that is nothing but its modification record.
class test_device : public device {
public:
    explicit test_device(bytes mod) : mod_(std::move(mod)) {}

    std::wstring name() const override { return L"test"; }
    std::wstring class_name() const override { return L"test_device"; }
    std::unique_ptr<device> clone() const override { return std::make_unique<test_device>(*this); }
    std::unique_ptr<editor> make_editor(void*) override { return nullptr; }
    std::vector<unsigned char> raw_mod() const override { return mod_; }
    bool is_same(const std::vector<unsigned char>& raw) const override { return raw == mod_; }
    const importer* imp() const override { return nullptr; }
    const exporter* exp() const override { return nullptr; }

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}
    void do_read_passwords(protocol&, std::vector<unsigned char>&) const override {}
    void do_write_passwords(protocol&, const std::vector<unsigned char>&) const override {}

private:
    bytes mod_;
};

TEST(modbus_models, special_addresses_by_signature)
{
    struct {
        const char* name;
        bytes mod;
        std::uint16_t expected[6];
    } cases[] = {
        {"K", {'K', '4', '6', 'T'}, {3, 1, 0x3000, 4, 0xFF06, 0xFFFF}},
        {"k with C", {'k', '5', '3', 'c'}, {3, 1, 0x3000, 4, 6, 0xFFFF}},
        {"L", {'L', '7', '7', 'x'}, {0xFFFF, 1, 0x1000, 0xFFFF, 0xFFFF, 0xFFFF}},
        {"l", {'l', '7', '7', 'x'}, {0xFFFF, 1, 0x1000, 0xFFFF, 0xFFFF, 0xFFFF}},
        {"T", {'T', '4', '2', 'x'}, {0xFFFF, 1, 0xFF00, 0xFFFF, 0xFFFF, 0xFFFF}},
        {"other", {'Z', '4', '2', 'x'}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
        {"record of 3 bytes", {'K', '4', '6'}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    };
    for (const auto& c : cases) {
        test_device dev(c.mod);
        modbus m(new memory_link(), 5);
        m.set_dev(&dev);
        for (unsigned op = 0; op < 6; ++op)
            EXPECT_EQ(m.special_address(op), c.expected[op]) << c.name << " op " << op;
    }
}

TEST(modbus_models, word_addressing_halves_the_register)
{
    test_device dev({'L', '7', '7', 'x'});
    auto* link = new memory_link({{0x10, 0, 3, 0, 1}});
    modbus m(link, 5);
    m.set_dev(&dev);
    const bytes data = {0xAB, 0xCD};
    m.write_mem(6, data);
    EXPECT_EQ(link->written, (std::vector<bytes>{{0x10, 0x00, 0x03, 0x00, 0x01, 0x02, 0xAB, 0xCD}}));
}

TEST(modbus_models, clock_requests)
{
    const bytes regs = {0x07, 0xE8, 0, 5, 0, 17, 0, 13, 0, 45, 0, 30};
    auto reply = [](bytes data) {
        data.insert(data.begin(), {0x03, 12});
        return data;
    };
    struct {
        const char* name;
        bytes mod;
        bytes read_request;
        bytes month_reg;
        std::vector<bytes> after_write;
    } cases[] = {
        {"K", {'K', '4', '6', 'T'}, {0x03, 0x30, 0x00, 0x00, 0x06}, {0, 5}, {{0x05, 0xFF, 0x07, 0xFF, 0x00}}},
        {"T", {'T', '4', '2', 'x'}, {0x03, 0xFF, 0x00, 0x00, 0x06}, {0, 5}, {{0x05, 0x00, 0x04, 0xFF, 0x00}}},
        {"L", {'L', '7', '7', 'x'}, {0x03, 0x08, 0x00, 0x00, 0x06}, {0, 4}, {}},
    };
    for (const auto& c : cases) {
        test_device dev(c.mod);
        bytes stored = regs;
        stored[3] = c.month_reg[1];
        const bytes coil = c.after_write.empty() ? bytes{} : c.after_write[0];
        auto* link = new memory_link({reply(stored), {0x10, 0, 0, 0, 6}});
        if (!coil.empty())
            link->input_.push_back(coil);
        modbus m(link, 5);
        m.set_dev(&dev);
        EXPECT_EQ(m.read_time(), timestamp(2024, 5, 17, 13, 45, 30)) << c.name;
        EXPECT_EQ(link->written.at(0), c.read_request) << c.name;

        m.write_time(timestamp(2024, 5, 17, 13, 45, 30));
        bytes write = {0x10, c.read_request[1], c.read_request[2], 0x00, 0x06, 12};
        write.insert(write.end(), stored.begin(), stored.end());
        EXPECT_EQ(link->written.at(1), write) << c.name;
        EXPECT_EQ(std::vector<bytes>(link->written.begin() + 2, link->written.end()), c.after_write) << c.name;
    }
}

TEST(modbus_models, clock_and_memory_against_the_simulator)
{
    for (const bytes& mod : {bytes{'K', '4', '6', 'T'}, bytes{'L', '7', '7', 'x'}}) {
        sim::controller ctl;
        ctl.set_mod(mod);
        sim::server srv(ctl, sim::dialect::modbus, sim::wire::tcp, 5);
        test_device dev(mod);
        modbus m(new comm::tcp_link("127.0.0.1", srv.port(), nullptr, std::chrono::milliseconds(500)), 5);
        m.set_dev(&dev);
        const timestamp t(2030, 2, 28, 23, 59, 1);
        m.write_time(t);
        EXPECT_EQ(m.read_time(), t);
        const bytes data = {1, 2, 3, 4, 5};
        m.write_mem(0x101, data);
        // Word registers still put byte address a at controller byte a.
        EXPECT_EQ(ctl.memory(0x101, 5), data);
        bytes back(5);
        m.read_mem(0x101, back);
        EXPECT_EQ(back, data);
    }
}

} // namespace

} // namespace modbus_device_test
