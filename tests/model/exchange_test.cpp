/*
 * Runs whole devices through a protocol that keeps its memory in an array and logs its writes. A
 * test fills a device, writes it, then looks at the bytes, reads them into a second device or
 * changes the first one and verifies it against the old memory. A protocol is tied to one device,
 * so a read into another device needs its own protocol with the memory copied over.
 */
#include "korda46t/profile.hpp"
#include "test_device.hpp"

#include <gtest/gtest.h>

namespace exchange_test {

using namespace model_test;

namespace {

struct firmware_case {
    modif::version ver;
    bool newer;
};

modif with(modif::version v)
{
    modif m;
    m.set_ver(v);
    return m;
}

} // namespace

TEST(exchange, addresses_follow_the_firmware)
{
    firmware_case const cases[] = {{::korda46t::v1_3, false}, {::korda46t::v1_4, true}, {::korda46t::v1_5, true}};
    for (auto const& c : cases) {
        test_device dev;
        dev.mod() = with(c.ver);
        memory_protocol p(&dev);
        dev.write(p);
        // Each pair is an address and a size, in the order of writing. Under v1_3 every block lies
        // 16 bytes lower, as 76 against 92.
        std::vector<std::pair<unsigned, unsigned>> const want = {
            {c.newer ? 92u : 76u, 704u},        {c.newer ? 124520u : 124504u, 4u}, {c.newer ? 1500u : 1484u, 92u},
            {c.newer ? 22504u : 22488u, 9216u}, {c.newer ? 31928u : 31912u, 768u}, {c.newer ? 1960u : 1944u, 20224u},
        };
        EXPECT_EQ(p.writes, want) << c.newer;
    }
}

TEST(exchange, internal_board_slots_beyond_its_inputs_stay_zero)
{
    test_device dev;
    for (unsigned i = 0; i < 4; ++i)
        dev.inps()[0][i]->set_posit(L"ZZZZ");
    memory_protocol p(&dev);
    dev.inps().write(p);
    // The block has 704 / 88 = 8 slots and the board fills four, so the bytes from 92 + 4 * 88 =
    // 444 on must stay 0.
    for (unsigned a = 92 + 4 * 88; a < 92 + 704; ++a)
        ASSERT_EQ(p.mem[a], 0) << a;
    EXPECT_NE(p.mem[92 + 88], 0);
}

TEST(exchange, write_read_verify_round_trip)
{
    test_device dev;
    auto& in = *dynamic_cast<analog_input*>(dev.inps()[0][2]);
    in.set_enabled(true);
    in.set_posit(L"TE-12");
    in.set_del_on(0.7f);
    dev.calcs()[4].set_enabled(true);
    dev.calcs()[4].set_type(calc_type_definition::tbl);
    dev.exts()[6].set_enabled(true);
    dev.exts()[6].set_type(extern_chan_type_definition::discrete);
    dev.exts()[6].set_on_text(L"Вкл");
    dev.outs()[9].set_enabled(true);
    dev.outs()[9].set_confirm(true);
    dev.outs()[9].set_del_on(0.35f);
    memory_protocol p(&dev);
    dev.write(p);

    test_device back;
    memory_protocol q(&back);
    q.mem = p.mem;
    back.read(q);
    EXPECT_TRUE(back.inps() == dev.inps());
    EXPECT_TRUE(back.calcs() == dev.calcs());
    EXPECT_TRUE(back.exts() == dev.exts());
    // The record keeps the delay in tenths, cut down, so 0.35 returns as 0.3 and this field is
    // compared by itself. The verify still accepts the device that holds 0.35.
    EXPECT_FLOAT_EQ(back.outs()[9].del_on(), 0.3f);
    EXPECT_NO_THROW(dev.verify(p));
}

TEST(exchange, verify_names_the_first_difference)
{
    struct {
        const char* what;
        void (*change)(test_device&);
        std::wstring message;
    } const cases[] = {
        {"input", [](test_device& d) { d.inps()[0][1]->set_enabled(true); },
         L"Входные каналы: ошибка верификации. Вход I02 не совпадает"},
        {"calc", [](test_device& d) { d.calcs()[3].set_enabled(true); },
         L"Расчетные каналы: ошибка верификации. Расчетный канал Р4 не совпадает"},
        {"ext", [](test_device& d) { d.exts()[2].set_pos(L"X"); },
         L"Внешние каналы: ошибка верификации. Внешний канал В03 не совпадает"},
        {"out", [](test_device& d) { d.outs()[4].set_enabled(true); },
         L"Выходные каналы: ошибка верификации. Выход W05 не совпадает"},
    };
    for (auto const& c : cases) {
        test_device dev;
        memory_protocol p(&dev);
        dev.write(p);
        // The change comes after the write, so memory and model differ in one channel. Names count
        // from 1: input index 1 is told as I02.
        c.change(dev);
        try {
            dev.verify(p);
            ADD_FAILURE() << c.what;
        } catch (unit::verify_error const& e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
    }
}

TEST(exchange, disabled_on_both_sides_is_not_compared)
{
    test_device dev;
    memory_protocol p(&dev);
    dev.write(p);
    // External channels are left out here: a new name alone is enough for the verify above to
    // report one.
    dev.inps()[0][1]->set_posit(L"other");
    dev.calcs()[2].set_init_value(5.f);
    dev.outs()[7].set_posit(L"other");
    EXPECT_NO_THROW(dev.verify(p));
}

TEST(exchange, a_protocol_without_a_model_device_is_refused)
{
    input_modules m;
    memory_protocol p(nullptr);
    EXPECT_THROW(m.write(p), unit::write_error);
}

} // namespace exchange_test
