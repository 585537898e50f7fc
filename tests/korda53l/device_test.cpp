// The КОРДА-53.Л device: its identity and document, the modification with the box bit, the versions
// it takes, the channel numbering by mounting and slave flag, and the fixed addresses.
#include "helpers.hpp"

#include "family53/channel.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace device_test {

namespace {

using out = output_module_definition;

std::vector<std::wstring> child_names(s11n::storage const& node)
{
    std::vector<std::wstring> names;
    for (auto const& c : node)
        names.push_back(c.name());
    return names;
}

} // namespace

TEST(korda53l_device, identity_and_document)
{
    korda53l d;
    EXPECT_EQ(d.class_name(), L"korda53l");
    EXPECT_EQ(d.descr(), L"КОРДА-53.Л, версия ПО 1.ХХ");
    EXPECT_EQ(d.name(), L"КОРДА-53.Л-555-000 0.0.0.0.0-000-00000-000");
    EXPECT_EQ(d.mod().ver_str(), L"1.05");
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_FALSE(d.params().is_tcp_avail());
    EXPECT_FALSE(d.is_slave());
    EXPECT_EQ(d.pass_count(), 3u);

    // The units in their order: the slave flag after the modification, no regulators or schemes.
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::vector<std::wstring> names = child_names(root);
    auto const first = std::find(names.begin(), names.end(), L"modif");
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::wstring>(first, names.end()),
              (std::vector<std::wstring>{L"modif", L"slave", L"general", L"inputs", L"outputs", L"calcs",
                                         L"extern_chans", L"timers", L"trends", L"net_params", L"cycle", L"ifaces"}));
    auto const modif_keys = child_names(root.get_child(L"modif"));
    ASSERT_GE(modif_keys.size(), 2u);
    EXPECT_EQ(modif_keys[1], L"is_box");

    // A box slave document loads back byte-identical and equal.
    korda53l box = mounted(true, true);
    std::string const text = sim::document(box);
    korda53l back;
    sim::load_document(back, text);
    EXPECT_TRUE(back.mod().box());
    EXPECT_TRUE(back.is_slave());
    EXPECT_EQ(sim::document(back), text);

    // Without "slave" the flag stays clear; without "modif" the modules still follow the default.
    s11n::storage bare(nullptr, L"ordik");
    box.save(bare);
    s11n::storage trimmed(nullptr, L"ordik");
    for (auto const& c : bare)
        if (c.name() != L"slave" && c.name() != L"modif")
            trimmed.put_child(c.name()) = c;
    korda53l loaded;
    loaded.load(trimmed);
    EXPECT_FALSE(loaded.is_slave());
    EXPECT_FALSE(loaded.mod().box());
    EXPECT_EQ(loaded.inps().size(), 15u);
}

// The reply image with and without the box bit, and the memory record's order.
// A new document: measuring and calculated channels switched off, contacts on; nothing to mend
// before it loads into a controller.
TEST(korda53l_device, a_new_document)
{
    korda53l d;
    for (unsigned i = 0; i < d.calcs().size(); ++i)
        EXPECT_FALSE(d.calcs()[i].is_enabled()) << i;
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i) {
            input const& in = d.inps()[m][i];
            EXPECT_EQ(in.is_enabled(), dynamic_cast<discrete_input const*>(&in) != nullptr) << in.name();
        }
    modif m = d.mod();
    m.set_ext_etu(0, ext_etu_module_kind(1));
    d.set_mod(m);
    EXPECT_TRUE(d.inps()[12][11].is_enabled()) << "a ЗВМ unit's contacts";
    for (std::string const& r : test_doubles::records(d))
        EXPECT_NE(r.rfind("1 ", 0), 0u) << r;
}

TEST(korda53l_device, modification_box_bit)
{
    struct row {
        unsigned char type_byte;
        bool box;
        std::size_t passwords;
    } const rows[] = {{0x01, false, 3}, {0x81, true, 0}};
    for (row const& r : rows) {
        bytes image = modif().raw(true);
        image[1] = r.type_byte;
        image[19] = 1; // an ETU module
        image[22] = 2; // an external output module
        memory_controller ctl(image);
        modif m;
        m.read(ctl);
        EXPECT_EQ(m.ver().type, 1);
        EXPECT_EQ(m.box(), r.box);
        EXPECT_EQ(m.raw(true), image);
        bytes const mem = m.raw(false);
        EXPECT_TRUE(std::equal(mem.begin(), mem.begin() + 19, image.begin()));
        EXPECT_EQ(mem[19], 2);
        EXPECT_EQ(mem[24], 1);

        korda53l const proto;
        EXPECT_TRUE(proto.is_same(image)) << int(r.type_byte);
        korda53l d;
        d.set_mod(m);
        EXPECT_EQ(d.pass_count(), r.passwords);

        // The record goes to 100904 with its zero word at 100932.
        memory_controller target(image);
        target.set_dev(&d);
        m.write(target);
        EXPECT_TRUE(wrote_at(target.log, 100904, 26));
        EXPECT_TRUE(wrote_at(target.log, 100932, 2));
        EXPECT_TRUE(std::equal(mem.begin() + 4, mem.end(), target.mem.begin() + 100904));
    }
}

// Firmware 1.03 to 1.05 (major byte 0); the refusals name the version as the display shows it.
TEST(korda53l_device, versions_accepted_and_refused)
{
    struct row {
        bytes head;
        bool claimed;
        std::string error;
    } const rows[] = {
        {{0x4E, 1, 0, 0x44}, true, ""},
        {{0x4E, 0x81, 0, 0x46}, true, ""},
        {{0x4E, 1, 0, 0x47}, false, "Неподдерживаемая версия контроллера 1.06"},
        {{0x4E, 1, 1, 0x41}, false, "Неподдерживаемая версия контроллера 2.00"},
        // The newer line of the same sign and type is the other module's.
        {{0x4E, 1, 3, 0x41}, false, "Неподдерживаемая версия контроллера 4.00"},
        {{0x4E, 1, 4, 0x44}, false, "Неподдерживаемая версия контроллера 5.03"},
        {{0x4F, 1, 0, 0x46}, false, "Несоответствие типа контроллера"},
        {{0x4E, 2, 0, 0x46}, false, "Несоответствие типа контроллера"},
    };
    korda53l const proto;
    for (row const& r : rows) {
        EXPECT_EQ(proto.is_same(r.head), r.claimed) << int(r.head[1]) << " " << int(r.head[3]);
        bytes image = modif().raw(true);
        std::copy(r.head.begin(), r.head.end(), image.begin());
        memory_controller ctl(image);
        modif m;
        std::string const e = error_of([&] { m.read(ctl); });
        EXPECT_NE(e.find(r.error.empty() ? "no error" : r.error), std::string::npos) << e;
    }
    EXPECT_FALSE(proto.is_same({0x4E, 1, 0}));
    memory_controller short_reply(bytes{0x4E, 1, 0});
    modif m;
    EXPECT_NE(error_of([&] { m.read(short_reply); }).find("Недопустимая модификация"), std::string::npos);
}

// External channels for a master panel, network parameters for a box or a slave.
TEST(korda53l_device, channel_numbering_by_mounting)
{
    struct mounting {
        bool box, slave;
        bool nets;
    } const mountings[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (mounting const& mt : mountings) {
        korda53l d = mounted(mt.box, mt.slave);
        EXPECT_EQ(d.can_nets(), mt.nets);
        EXPECT_EQ(channel(212).is_exists(d), !mt.nets) << mt.box << mt.slave;
        EXPECT_EQ(channel(339).is_exists(d), !mt.nets);
        EXPECT_EQ(channel(494).is_exists(d), mt.nets);
        EXPECT_EQ(channel(557).is_exists(d), mt.nets);
        EXPECT_TRUE(channel(558).is_exists(d));
    }

    korda53l d = mounted(true, false);
    modif m = d.mod();
    m.set_int_outs(3, out::current8);
    d.set_mod(m);
    d.cycle().set_enabled(false);
    struct row {
        channel code;
        int number;
        std::wstring name;
    } const rows[] = {
        {channel::as_inp(3, 7), 55, L"Вход 04.08"},
        {channel::as_inp(14, 11), 187, L"Вход 33.12"},
        {channel::as_calc(23), 211, L"Расчетный канал Р24"},
        {channel::as_extrn(0), 212, L"Внешний канал В1"},
        {channel::as_out(0, 4), 344, L"Выход W1.05"},
        {channel::as_out(1, 0), 345, L"Выход W2.01"},
        {channel::as_out(4, 0), 375, L"Выход W5.01"},
        {channel::as_out(8, 19), 474, L"Выход W9.20"},
        {channel::as_tmr(0), 475, L"Таймер 1"},
        {channel::as_aout(0, 7), 492, L"Аналоговый выход V1.08"},
        {channel::as_cycl(), 493, L"Циклограмма"},
        {channel::as_net(0), 494, L"Сетевой 1"},
        {channel::as_net(63), 557, L"Сетевой 64"},
        {channel::as_alg(0), 558, L"Алг 1"},
        {channel::as_alg(99), 657, L"Алг РЕЗ"},
        {channel(658), 658, L""},
        {channel(-1), -1, L"нет"},
    };
    for (row const& r : rows) {
        EXPECT_EQ(r.code.number(), r.number);
        EXPECT_EQ(r.code.global_name(), r.name) << r.number;
    }
    // Network parameters are discrete, enabled and named by their number.
    EXPECT_TRUE(channel(500).is_dsc(d));
    EXPECT_TRUE(channel(500).is_enabled(d));
    EXPECT_EQ(channel(500).name(d), L"Сетевой 7");
    EXPECT_FALSE(channel(658).is_exists(d));
}

// A controller mounted otherwise than the configuration refuses the write before any board is compared.
TEST(korda53l_device, write_checks_mounting)
{
    korda53l d;
    bytes image = d.raw_mod();
    image[1] |= 0x80;
    image[4] = 0; // another own input board as well
    memory_controller ctl(image);
    ctl.set_dev(&d);
    std::string const e = error_of([&] { d.write(ctl); });
    EXPECT_NE(e.find("Конфигурация монтажа не совпадает"), std::string::npos) << e;
    EXPECT_FALSE(
        std::any_of(ctl.log.begin(), ctl.log.end(), [](std::string const& l) { return l.rfind("write", 0) == 0; }));
}

// The passwords lie at 4451; the box variant has none.
TEST(korda53l_device, passwords_at_fixed_address)
{
    korda53l d;
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    device::passwords pw;
    d.read_passwords(ctl, pw);
    EXPECT_TRUE(std::any_of(ctl.log.begin(), ctl.log.end(),
                            [](std::string const& l) { return l.rfind("read 4451 ", 0) == 0; }));
    ctl.log.clear();
    d.write_passwords(ctl, pw);
    EXPECT_TRUE(wrote_at(ctl.log, 4451));
    EXPECT_EQ(mounted(true, false).pass_count(), 0u);
}

} // namespace device_test
} // namespace k53old_test
