// The ЗВМ-12/24 device: a new document, its sizes by the modification and the mode, documents,
// the exchanges in programming mode, passwords and the prototype the module registers.
#include "helpers.hpp"
#include "kit/saved_keys.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace zvm_test {
namespace device_test {

namespace {

// General settings of a master at 75.
void general_of_master(memory_controller& c)
{
    c.mem[75] = 0x83;
    c.mem[76] = 0x01;
}

TEST(zvm_device, a_new_document)
{
    zvm2 const d;
    EXPECT_EQ(utf8(d.name()), "ЗВМ-12Б.Ж-1");
    EXPECT_EQ(utf8(d.class_name()), "zvm2");
    EXPECT_EQ(utf8(d.descr()), "ЗВМ-12/24");
    EXPECT_EQ(d.params().avail_types(), 1u);
    EXPECT_FALSE(d.params().is_tcp_avail());
    EXPECT_FALSE(d.has_time());
    EXPECT_EQ(d.pass_count(), 0u);
    EXPECT_EQ(d.mode(), net_mode_definition::single);
    EXPECT_EQ(d.gen().addr(), 16u);
    EXPECT_EQ(d.inps().size(), 12u);
    EXPECT_EQ(d.net_inps().size(), 0u);
    EXPECT_EQ(d.raw_mod(), (bytes{0x58, 0, 1, 0x42, 1, 0}));
    EXPECT_TRUE(d.is_same({0x58, 0, 1, 0x42}));
    EXPECT_FALSE(d.is_same({0x58, 0, 1}));
    EXPECT_FALSE(d.is_same({0x52, 1, 0, 0x41, 1, 0, 0}));
    auto const ed = zvm2().make_editor(nullptr);
    ASSERT_TRUE(ed);
    EXPECT_NE(ed->hwnd(), nullptr) << "the document opens its editor window";
}

TEST(zvm_device, sizes_follow_the_modification_and_the_mode)
{
    zvm2 d;
    for (unsigned boards : {0u, 2u, 1u}) {
        d.set_mod(modif_of(1, boards));
        EXPECT_EQ(d.inps().size(), 12 * boards);
    }
    d.set_mode(net_mode_definition::slave);
    EXPECT_EQ(d.net_inps().size(), 128u);
    EXPECT_EQ(utf8(d.net_inps().name()), "Сетевые параметры");
    d.set_mode(net_mode_definition::master);
    EXPECT_EQ(d.net_inps().size(), 0u);
    EXPECT_EQ(utf8(d.net_inps().name()), "Внешние каналы");
}

TEST(zvm_device, documents_save_and_load_byte_identical)
{
    for (net_mode m : {net_mode(net_mode_definition::single), net_mode(net_mode_definition::slave),
                       net_mode(net_mode_definition::master)}) {
        for (zvm2 const& d : {rich_config(m), rich_config(m, modif_of(2, 0))}) {
            std::string const text = document(d);
            zvm2 back;
            load_document(back, text);
            EXPECT_EQ(document(back), text);
            EXPECT_TRUE(back.mod() == d.mod());
            EXPECT_TRUE(back.gen() == d.gen());
            EXPECT_EQ(back.net_inps().size(), d.net_inps().size());
        }
    }
    std::vector<std::string> const head{"device", "params", "fileversion", "sound",  "conf_en",
                                        "net",    "modif",  "inputs",      "outputs"};
    EXPECT_EQ(saved_keys(zvm2()), head);
    EXPECT_EQ(saved_keys(rich_config(net_mode_definition::single)), head) << "no network lists standing alone";
    zvm2 master = rich_config(net_mode_definition::master);
    EXPECT_EQ(saved_keys(master).back(), "net_inputs");
    master.net_inps().resize(0);
    EXPECT_EQ(saved_keys(master), head) << "a master without external channels";
    EXPECT_EQ(saved_keys(rich_config(net_mode_definition::slave)).back(), "net_inputs");
}

TEST(zvm_device, a_document_that_does_not_load_changes_nothing)
{
    zvm2 d = rich_config(net_mode_definition::slave);
    std::string const before = document(d);
    std::string text = document(rich_config(net_mode_definition::master));
    auto const at = text.find("lamp_type=\"1\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 13, "lamp_type=\"5\"");
    EXPECT_NE(error_of([&] { load_document(d, text); }), "no error");
    EXPECT_EQ(document(d), before);
}

TEST(zvm_device, every_exchange_runs_in_programming_mode)
{
    for (net_mode m : {net_mode(net_mode_definition::single), net_mode(net_mode_definition::slave),
                       net_mode(net_mode_definition::master)}) {
        zvm2 const d = rich_config(m);
        memory_controller c(d.raw_mod());
        d.write(c);
        EXPECT_EQ(c.log.front(), "prog on");
        EXPECT_EQ(c.log.back(), "prog off");
        EXPECT_EQ(std::count(c.log.begin(), c.log.end(), "prog on"), 1) << "the check and the writes in one session";
        EXPECT_EQ(std::count(c.log.begin(), c.log.end(), "prog off"), 1);
        c.log.clear();
        EXPECT_EQ(error_of([&] { d.verify(c); }), "no error");
        EXPECT_EQ(c.log.front(), "prog on");
        EXPECT_EQ(c.log.back(), "prog off");
        c.log.clear();
        zvm2 back;
        back.read(c);
        EXPECT_EQ((std::vector<std::string>(c.log.begin(), c.log.begin() + 3)),
                  (std::vector<std::string>{"prog on", "read 75 2", "read_mod"}));
        EXPECT_EQ(c.log.back(), "prog off");
        EXPECT_EQ(document(back), document(d));
    }
}

TEST(zvm_device, a_read_from_another_controller_type_changes_nothing)
{
    zvm2 d = rich_config(net_mode_definition::slave);
    std::string const before = document(d);
    memory_controller c(bytes{0x52, 0x01, 0x00, 0x41, 1, 0, 0});
    general_of_master(c);
    EXPECT_EQ(error_of([&] { d.read(c); }),
              "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера");
    EXPECT_EQ(document(d), before);
    EXPECT_EQ(c.log.back(), "prog off");
}

TEST(zvm_device, a_write_into_another_modification_stops_before_anything_is_written)
{
    zvm2 const d = rich_config(net_mode_definition::slave);
    memory_controller c(modif_of(0, 2).raw());
    EXPECT_EQ(error_of([&] { d.write(c); }),
              "ЗВМ-24Б.Ж-2: ошибка загрузки конфигурации. Модификация: ошибка верификации. Несоответствие модификации");
    EXPECT_FALSE(std::count(c.log.begin(), c.log.end(), "write 75 2"));
    EXPECT_EQ(c.log.back(), "prog off");
}

TEST(zvm_device, phases_and_passwords)
{
    zvm2 const d;
    memory_controller c;
    recording_hook h;
    c.set_hook(&h);
    d.write(c);
    EXPECT_EQ(h.log.at(1), L"phases 7");
    h.log.clear();
    d.verify(c);
    EXPECT_EQ(h.log.at(1), L"phases 11");
    h.log.clear();
    zvm2 back;
    back.read(c);
    EXPECT_EQ(h.log.at(1), L"phases 6");
    c.log.clear();
    device::passwords pw;
    EXPECT_EQ(error_of([&] { d.read_passwords(c, pw); }),
              "ЗВМ-12Б.Ж-1: ошибка извлечения конфигурации. Операция не поддерживается");
    EXPECT_EQ(error_of([&] { d.write_passwords(c, pw); }),
              "ЗВМ-12Б.Ж-1: ошибка загрузки конфигурации. Операция не поддерживается");
    EXPECT_TRUE(c.log.empty()) << "passwords never reach the unit";
}

TEST(zvm_device, the_prototype_of_the_module)
{
    device::factory::init(ORDIK_BIN_DIR);
    {
        auto d = device::factory::make(L"zvm2");
        ASSERT_TRUE(d);
        EXPECT_EQ(utf8(d->name()), "ЗВМ-12Б.Ж-1");
        EXPECT_EQ(utf8(d->descr()), "ЗВМ-12/24");
        EXPECT_EQ(d->params().avail_types(), 1u);
    }
    device::factory::done();
}

} // namespace

} // namespace device_test
} // namespace zvm_test
