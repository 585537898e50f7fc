// The КОРДА-77.М device: a new document, its sizes by the modification, copies, documents, the
// write's check of the controller, phases, passwords and the prototype the module registers.
#include "helpers.hpp"

#include "kit/file_words.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k77l_test {
namespace device_test {

namespace {

// Devices are compared here as saved text: document() turns one into text, and equal texts cover
// the units a test does not name. A plain korda77l is modification 12-10 with 12 inputs and
// rich_config() is by default a filled 24-11 with 24, so a value lost or left behind shows as a
// difference. error_of() gives the message of a failure, or "no error" when the call succeeds, and
// the exchange tests read the log that memory_controller keeps of its calls.
TEST(korda77l_device, a_new_document)
{
    korda77l const d;
    EXPECT_EQ(utf8(d.name()), "КОРДА-77.М-12-10");
    EXPECT_EQ(utf8(d.class_name()), "korda77l");
    EXPECT_EQ(utf8(d.descr()), "КОРДА-77.М");
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_TRUE(d.params().is_tcp_avail());
    EXPECT_EQ(d.pass_count(), 0u);
    EXPECT_TRUE(d.has_time());
    EXPECT_EQ(d.inps().size(), 12u);
    EXPECT_EQ(d.net_inps().size(), 128u);
    EXPECT_EQ(d.ext_chans().size(), 128u);
    EXPECT_EQ(d.mod().lamp_count(), 12u);
    EXPECT_EQ(d.raw_mod(), (bytes{0x52, 1, 0, 0x41, 1, 0, 0}));
    // The match rests on the leading bytes: the fifth differs and the last two are absent, yet the
    // device is the same. Three bytes are too few, and another first byte is another device.
    EXPECT_TRUE(d.is_same({0x52, 1, 0, 0x41, 0xFF}));
    EXPECT_FALSE(d.is_same({0x52, 1, 0}));
    EXPECT_FALSE(d.is_same({0x57, 1, 0, 0x41, 1, 0, 0}));
    EXPECT_EQ(utf8(d.ext_chans()[127].name()), "Внешний канал В128");
    EXPECT_EQ(utf8(d.net_inps()[0].name()), "Сетевой 1");
    EXPECT_EQ(utf8(d.gen().links()[0].name()), "0.0.0.0 (#0)");
}

TEST(korda77l_device, the_modification_sizes_the_inputs_and_three_modules_are_refused)
{
    korda77l d;
    // The mark goes in before the list is resized to 24, 24, 0 and 12 inputs, so it has to outlive
    // a size of zero.
    d.inps()[5].set_nz(true);
    struct row {
        unsigned type, ex, us, inputs;
    };
    // A module of either kind brings 12 inputs: 2 + 0 modules give 24, 1 + 1 give 24 and 0 + 1
    // give 12. The type changes the lamp count and leaves the inputs alone.
    for (row r : {row{0, 2, 0, 24}, row{1, 1, 1, 24}, row{0, 0, 0, 0}, row{1, 0, 1, 12}}) {
        d.set_mod(modif_of(r.type, r.ex, r.us));
        EXPECT_EQ(d.inps().size(), r.inputs);
        EXPECT_EQ(d.mod().lamp_count(), r.type ? 24u : 12u);
    }
    EXPECT_TRUE(d.inps()[5].is_nz()) << "slots keep what they hold";
    // The modif object itself accepts 2 + 1 modules; it is set_mod that refuses them, and it must
    // leave the last accepted modification and its 12 inputs in place.
    modif three = modif_of(1, 2, 0);
    three.set_us_boards(1);
    EXPECT_EQ(error_of([&] { d.set_mod(three); }), "Недопустимая модификация");
    EXPECT_TRUE(d.mod() == modif_of(1, 0, 1));
    EXPECT_EQ(d.inps().size(), 12u);
}

TEST(korda77l_device, a_document_saves_and_loads_byte_identical)
{
    for (korda77l const& d : {korda77l(), rich_config(), rich_config(modif_of(0, 0, 2), true)}) {
        std::string const text = document(d);
        korda77l back;
        load_document(back, text);
        EXPECT_EQ(document(back), text);
        EXPECT_TRUE(back.mod() == d.mod());
        EXPECT_TRUE(back.gen() == d.gen());
        EXPECT_EQ(back.inps().size(), d.inps().size());
    }
    // The vectors are compared in order, so moving a child breaks the test as much as losing one.
    // "modif" stands before "inputs", whose number depends on it.
    s11n::storage root(nullptr, L"ordik");
    korda77l().save(root);
    std::vector<std::string> keys;
    for (auto const& c : root)
        keys.push_back(utf8(c.name()));
    EXPECT_EQ(keys, (std::vector<std::string>{"device", "params", "fileversion", "del_on", "del_off", "net_params",
                                              "bus_params", "ack_net", "time_sync", "links", "modif", "inputs",
                                              "outputs", "net_inputs", "ext_chans"}));
}

TEST(korda77l_device, a_document_with_three_modules_does_not_load_and_changes_nothing)
{
    korda77l const rich = rich_config();
    std::string text = document(rich);
    // The rich document has one module of each kind, so raising this one to 2 makes three. The
    // assertion after it matters because replace() at npos would throw before the load is tried.
    std::string const from = "us_boards=\"1\"";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "us_boards=\"2\"");
    korda77l d;
    EXPECT_EQ(error_of([&] { load_document(d, text); }),
              "Модификация: ошибка открытия конфигурации. Недопустимая модификация");
    EXPECT_TRUE(d.mod() == modif(signal_map));
    EXPECT_TRUE(d.gen() == korda77l().gen()) << "the settings before the modification stay too";
    // The general settings come before "modif" in the file, so they have been met by the time the
    // load fails. Comparing with a fresh document shows that none of them was kept.
    EXPECT_EQ(document(d), document(korda77l()));
    EXPECT_EQ(d.inps().size(), 12u);
}

TEST(korda77l_device, missing_units_keep_their_values_and_another_type_is_refused)
{
    korda77l const rich = rich_config();
    s11n::storage root(nullptr, L"ordik");
    rich.save(root);
    s11n::storage trimmed(nullptr, L"ordik");
    // With "modif" left out, the document's 24 inputs meet a device that has 12: the first 12 are
    // taken and the rest are ignored.
    for (auto const& c : root)
        if (c.name() == L"device" || c.name() == L"inputs")
            trimmed.put_child(c.name()) = c;
    korda77l d;
    d.load(trimmed);
    EXPECT_TRUE(d.mod() == modif(signal_map)) << "no modif child keeps the modification";
    EXPECT_EQ(d.inps().size(), 12u);
    EXPECT_TRUE(d.inps()[0].is_self()) << "the first 12 inputs of the document";
    EXPECT_TRUE(d.gen() == korda77l().gen());

    std::string text = document(rich);
    // Both names have eight letters, so only the device type changes in the text. The check asks
    // for some error and does not fix its words.
    text.replace(text.find("korda77l"), 8, "korda77n");
    EXPECT_NE(error_of([&] { load_document(d, text); }), "no error");
}

TEST(korda77l_device, a_copy_takes_every_unit)
{
    korda77l const rich = rich_config();
    korda77l copy(rich);
    EXPECT_EQ(document(copy), document(rich));
    // The copy constructor, assignment over an existing device and clone() are separate paths, and
    // a unit forgotten in one of them shows as a difference in the text.
    korda77l assigned;
    assigned = rich;
    EXPECT_EQ(document(assigned), document(rich));
    EXPECT_EQ(document(*rich.clone()), document(rich));
    EXPECT_EQ(copy.ext_chans()[9].num(), 9u);
    EXPECT_EQ(copy.inps()[23].num(), 23u);
}

TEST(korda77l_device, a_write_to_another_modification_writes_nothing)
{
    korda77l const rich = rich_config();
    // This controller also has 24 inputs and differs from the 24-11 document in its lamp type
    // alone, which must be enough to refuse the write.
    memory_controller c(modif_of(0, 1, 1).raw());
    std::fill(c.mem.begin(), c.mem.end(), 0xA5);
    EXPECT_EQ(error_of([&] { rich.write(c); }),
              "КОРДА-77.М-24-11: ошибка загрузки конфигурации. Модификация: ошибка верификации. Несоответствие "
              "модификации");
    // The fill shows a changed byte but would miss a write of 0xA5 itself, so the log is searched
    // as well for entries that begin with "write".
    EXPECT_EQ(std::count(c.mem.begin(), c.mem.end(), 0xA5), std::ptrdiff_t(c.mem.size()));
    for (auto const& l : c.log)
        EXPECT_EQ(l.rfind("write", 0), std::string::npos) << l;
}

TEST(korda77l_device, phases_of_each_exchange_and_passwords)
{
    korda77l const d;
    memory_controller c;
    recording_hook h;
    c.set_hook(&h);
    d.write(c);
    // The hook's log is cleared before each exchange, so index 1 is the second event of that
    // exchange alone.
    EXPECT_EQ(h.log.at(1), L"phases 7");
    h.log.clear();
    d.verify(c);
    EXPECT_EQ(h.log.at(1), L"phases 11");
    h.log.clear();
    korda77l back;
    back.read(c);
    EXPECT_EQ(h.log.at(1), L"phases 6");
    device::passwords pw;
    EXPECT_EQ(error_of([&] { d.read_passwords(c, pw); }),
              "КОРДА-77.М-12-10: ошибка извлечения конфигурации. Операция не поддерживается");
    EXPECT_EQ(error_of([&] { d.write_passwords(c, pw); }),
              "КОРДА-77.М-12-10: ошибка загрузки конфигурации. Операция не поддерживается");
    // The 29 entries cover the write, the verify and the read. The first 11 are the write's, and
    // two refused password calls add nothing.
    EXPECT_EQ(c.log.size(), 29u) << "passwords never reach the controller";
    // The modification is read before programming mode is switched on, so a mismatch can stop the
    // write first. Each entry gives an address and a length, and some blocks adjoin: 44 + 512 =
    // 556, 556 + 128 = 684 and 19980 + 804 = 20784.
    EXPECT_EQ(
        std::vector<std::string>(c.log.begin(), c.log.begin() + 11),
        (std::vector<std::string>{"read_mod", "prog on", "write 4 13", "write 20784 4", "write 20792 48", "write 20 12",
                                  "write 684 9648", "write 19980 804", "write 556 128", "write 44 512", "prog off"}));
}

// A word where a number, a flag or a choice belongs refuses the file; the message names the item and
// the field by its page's caption, the storage's words after them.
TEST(korda77l_device, a_word_in_a_value_names_the_item_and_the_field_by_its_caption)
{
    // The number picks the occurrence of the name in the file, counted from 0: "arch" with 2 is
    // the third one, so the message speaks of input 3.
    file_words::row const rows[] = {
        {"arch", 2,
         "Вход 3: ошибка открытия конфигурации. Поле \"Архив\": ordik.inputs.input.arch=abc должно быть логическим"},
        {"group_scan", 0,
         "Внешний канал В1: ошибка открытия конфигурации. Поле \"Отключить групповой опрос\": "
         "ordik.ext_chans.extern_chan.korbus.group_scan=abc должно быть логическим"},
        {"ack_net", 0,
         "Настройки связи: ошибка открытия конфигурации. Поле \"Квитирование сетевых устройств\": ordik.ack_net=abc "
         "должно быть логическим"},
        {"lamp_type", 0,
         "Модификация: ошибка открытия конфигурации. Поле \"Исполнение\": ordik.modif.lamp_type=abc должно быть "
         "целым значением без знака"},
    };
    file_words::expect_each(rich_config(modif_of(1, 1, 1), true), rows);
}

TEST(korda77l_device, the_prototype_of_the_module)
{
    // The inner block ends the life of the made device before done() shuts the factory down.
    device::factory::init(ORDIK_BIN_DIR);
    {
        auto d = device::factory::make(L"korda77l");
        ASSERT_TRUE(d);
        EXPECT_EQ(utf8(d->name()), "КОРДА-77.М-12-10");
        EXPECT_EQ(utf8(d->descr()), "КОРДА-77.М");
        EXPECT_EQ(d->params().avail_types(), 5u);
    }
    device::factory::done();
}

} // namespace

} // namespace device_test
} // namespace k77l_test
