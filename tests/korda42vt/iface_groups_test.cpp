// The interface groups of both types: the group table at each type's address, the count in bits
// 5-7 of the byte the general settings and the trends share, verification of the groups in use,
// documents and the group warnings.
#include "helpers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/protocol.hpp"

#include <string>
#include <vector>

namespace k42vt_test {
namespace iface_groups_test {

namespace {

bytes at(sim::memory_controller const& c, unsigned addr, unsigned len)
{
    return bytes(c.mem.begin() + addr, c.mem.begin() + addr + len);
}

// A record's name bytes in the controller's code page.
bytes name_bytes(std::wstring const& name)
{
    bytes b(6);
    protocol::encode_str(name, b.data(), 6);
    return b;
}

} // namespace

TEST(korda42vt_ifaces, group_table_and_shared_count_byte)
{
    korda42vtm a;
    korda42vt b;
    for (auto [d, addr] : {std::pair<device*, unsigned>{&a, 3763}, {&b, 3761}}) {
        sim::memory_controller c(d->raw_mod(), 0x1000);
        c.mem[972] = 0xFF;
        d->write(c);
        EXPECT_EQ(c.mem[972], 0x03) << "count 0 after the general record's bits";
        for (unsigned i = 0; i < 7; ++i) {
            bytes expected = name_bytes(L"Груп " + std::to_wstring(i + 1));
            expected.resize(19, 0);
            EXPECT_EQ(at(c, addr + 19 * i, 19), expected) << addr << " " << i;
        }
    }

    iface_groups& g = b.ifaces();
    g.resize(2);
    g[1].set_pos(L"Котел");
    g[1].set_full(true);
    g[1][0] = 1;
    g[1][11] = 72;
    sim::memory_controller c(b.raw_mod(), 0x1000);
    b.write(c);
    // The groups change their own bits of the shared byte alone.
    c.mem[972] = 0xE3;
    b.ifaces().write(c);
    EXPECT_EQ(c.mem[972], 0x43);
    bytes expected = name_bytes(L"Котел");
    expected.insert(expected.end(), {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 72});
    EXPECT_EQ(at(c, 3761 + 19, 19), expected);

    korda42vt back;
    back.read(c);
    EXPECT_EQ(back.ifaces(), b.ifaces());
    EXPECT_EQ(back.ifaces()[1].pos(), unit::korstr(L"Котел"));
    c.mem[972] = 0xE3;
    back.read(c);
    EXPECT_EQ(back.ifaces().size(), 7u);
}

TEST(korda42vt_ifaces, verify_compares_the_groups_in_use)
{
    korda42vt d;
    d.ifaces().resize(2);
    sim::memory_controller c(d.raw_mod(), 0x1000);
    d.write(c);
    c.mem[3761 + 19 * 2 + 7] = 5;
    EXPECT_EQ(error_of([&] { d.verify(c); }), "no error") << "the third group is not in use";
    c.mem[3761 + 19 + 6] = 1;
    EXPECT_EQ(error_of([&] { d.verify(c); }),
              "Интерфейсные группы: ошибка верификации. Интерфейсная группа 2 не совпадает");

    // The count the controller holds, in bits 5-7 of the shared byte, fewer or more.
    for (unsigned count : {1u, 5u}) {
        d.write(c);
        c.mem[972] = byte_t((c.mem[972] & 0x1F) | count << 5);
        EXPECT_EQ(error_of([&] { d.verify(c); }),
                  "Интерфейсные группы: ошибка верификации. Количество интерфейсных групп не совпадает")
            << count;
    }
}

TEST(korda42vt_ifaces, documents)
{
    korda42vtm d;
    d.ifaces().resize(3);
    d.ifaces()[2].set_pos(L"Пар");
    d.ifaces()[2][4] = 37;
    std::string const text = sim::document(d);
    korda42vtm back;
    sim::load_document(back, text);
    EXPECT_EQ(back.ifaces(), d.ifaces());
    EXPECT_EQ(sim::document(back), text);

    // Nine groups in a document: seven are taken. A name the controller cannot show is stored as
    // it would show it, so that a written configuration verifies.
    std::string nine = text;
    std::size_t const from = nine.find("<group"), to = nine.find("</ifaces>");
    ASSERT_NE(from, std::string::npos) << text;
    std::string one = nine.substr(from, nine.find("</group>", from) + 8 - from);
    std::string groups;
    for (int i = 0; i < 9; ++i)
        groups += one;
    nine.replace(from, to - from, groups);
    korda42vtm many;
    sim::load_document(many, nine);
    EXPECT_EQ(many.ifaces().size(), 7u);

    // A name as another program wrote it, in letters the indicator lacks, still verifies once written.
    std::string raw = text;
    std::string const stored = "name=\"" + platform::sys::wide_to_utf8(d.ifaces()[2].pos()) + "\"";
    ASSERT_NE(raw.find(stored), std::string::npos) << text;
    raw.replace(raw.find(stored), stored.size(), "name=\"Пар\"");
    korda42vtm foreign;
    sim::load_document(foreign, raw);
    ASSERT_NE(unit::korstr(L"Пар"), L"Пар");
    EXPECT_EQ(foreign.ifaces()[2].pos(), unit::korstr(L"Пар"));
    sim::memory_controller c(foreign.raw_mod(), 0x1000);
    foreign.write(c);
    EXPECT_EQ(error_of([&] { foreign.verify(c); }), "no error");

    korda42vtm none;
    none.ifaces().resize(4);
    std::string empty = text;
    empty.replace(from, to - from, "");
    sim::load_document(none, empty);
    EXPECT_EQ(none.ifaces().size(), 0u);
}

TEST(korda42vt_ifaces, group_warnings)
{
    korda42vt d;
    d.ifaces().resize(2);
    d.ifaces()[0].set_pos(L"");
    d.ifaces()[0][0] = 0;
    d.ifaces()[1][6] = 3; // beyond the five items shown
    unit::validator v(d);
    d.ifaces().validate(v);
    std::vector<std::string> got;
    for (auto const& r : v)
        got.push_back(std::to_string(r.type()) + " " + std::to_string(r.cause()) + " "
                      + platform::sys::wide_to_utf8(r.descr()));
    EXPECT_EQ(got, (std::vector<std::string>{"0 0 Не задано наименование для Интерфейсной группы 01",
                                             "0 1 Не задано ни одного канала", "0 1 Не задано ни одного канала"}));
}

// A document whose group holds a channel past the item's byte is refused on that item; 255, which
// the byte holds, is written, verifies and reads back.
TEST(korda42vt_ifaces, a_channel_past_the_items_byte_is_refused)
{
    korda42vt d;
    d.ifaces().resize(1);
    d.ifaces()[0].set_full(true);
    d.ifaces()[0][7] = 256;
    korda42vt opened;
    sim::load_document(opened, sim::document(d));
    ASSERT_EQ(opened.ifaces()[0][7], 256u);
    unit::validator v(opened);
    opened.validate(v);
    std::vector<std::string> got;
    for (auto const& r : v)
        if (r.source() == &opened.ifaces()[0] && r.type() == unit::validator::record::error)
            got.push_back(std::to_string(r.cause()) + " " + platform::sys::wide_to_utf8(r.descr()));
    EXPECT_EQ(got, (std::vector<std::string>{"8 Значение поля \"Канал\" (256) должно быть в диапазоне [0 .. 255]"}));

    d.ifaces()[0][7] = 255;
    sim::load_document(opened, sim::document(d));
    unit::validator fine(opened);
    opened.ifaces().validate(fine);
    // No channel has that number, which the group's own check says.
    for (auto const& r : fine)
        EXPECT_EQ(r.descr().find(L"Значение поля"), std::wstring::npos) << platform::sys::wide_to_utf8(r.descr());
    sim::memory_controller c(opened.raw_mod(), 0x1000);
    opened.write(c);
    EXPECT_EQ(error_of([&] { opened.verify(c); }), "no error");
    korda42vt back;
    back.read(c);
    EXPECT_EQ(back.ifaces()[0][7], 255u);
}

TEST(korda42vt_ifaces, a_lowered_count_writes_the_groups_past_it_as_the_saved_document)
{
    // Group i's 19-byte record at 3761 + 19i: the name in bytes 0-5, the channels from byte 7.
    korda42vt d;
    d.ifaces().resize(2);
    d.ifaces()[1].set_pos(L"Котел");
    d.ifaces()[1].set_full(true);
    d.ifaces()[1][0] = 1;
    d.ifaces().set_count(1);
    korda42vt reopened;
    sim::load_document(reopened, sim::document(d));
    sim::memory_controller c(d.raw_mod(), 0x1000), again(d.raw_mod(), 0x1000);
    d.write(c);
    reopened.write(again);
    bytes expected = name_bytes(L"Груп 2");
    expected.resize(19, 0);
    EXPECT_EQ(at(c, 3761 + 19, 19), expected);
    EXPECT_EQ(c.mem, again.mem);
}

} // namespace iface_groups_test
} // namespace k42vt_test
