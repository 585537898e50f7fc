// The КОРДА-77 device: a new document, copies, documents, the write's checks of the controller,
// progress phases, passwords and the prototype the module registers.
#include "helpers.hpp"

#include <algorithm>

#include <gtest/gtest.h>

namespace k77_test {
namespace device_test {

namespace {

TEST(korda77_device, a_new_document)
{
    korda77 d;
    EXPECT_EQ(utf8(d.name()), "КОРДА-77.20-000");
    EXPECT_EQ(utf8(d.class_name()), "korda77");
    EXPECT_EQ(utf8(d.descr()), "КОРДА-77");
    EXPECT_EQ(d.params().avail_types(), 3u);
    EXPECT_EQ(d.pass_count(), 3u);
    EXPECT_TRUE(d.has_time());
    EXPECT_EQ(records(d), std::vector<std::string>{});
    korda77 box = with_mod([](modif& m) { m.set_mount(mount_type_definition::box); });
    EXPECT_EQ(box.pass_count(), 0u);
    EXPECT_EQ(utf8(box.name()), "КОРДА-77.20-000-Ш");
    EXPECT_TRUE(d.is_same({0x4A, 0x01, 3, 'A'}));
    EXPECT_FALSE(d.is_same({0x4A, 0x01, 4, 'F'}));
}

TEST(korda77_device, a_document_saves_and_loads_byte_identical)
{
    for (korda77 const& d : {korda77(), rich_config()}) {
        std::string const text = document(d);
        korda77 back;
        load_document(back, text);
        EXPECT_EQ(document(back), text);
        EXPECT_EQ(back.mod(), d.mod());
        EXPECT_EQ(back.inps(), d.inps());
        EXPECT_TRUE(back.outs() == d.outs());
        EXPECT_EQ(back.timers(), d.timers());
        EXPECT_EQ(back.gen(), d.gen());
    }
    s11n::storage root(nullptr, L"ordik");
    korda77().save(root);
    std::vector<std::string> keys;
    for (auto const& c : root)
        keys.push_back(utf8(c.name()));
    EXPECT_EQ(keys, (std::vector<std::string>{"device", "params", "fileversion", "fileversion", "modif", "general",
                                              "inputs", "outputs", "timers"}));

    // A document without timers keeps ten default ones numbered 0..9.
    korda77 rich = rich_config();
    std::string text = document(rich);
    auto const from = text.find("<timers"), to = text.find("</timers>") + 9;
    ASSERT_NE(from, std::string::npos);
    text.erase(from, to - from);
    korda77 back;
    load_document(back, text);
    EXPECT_EQ(back.timers(), korda77().timers());
    EXPECT_EQ(back.timers()[9].num(), 9u);
    EXPECT_EQ(back.mod(), rich.mod());
}

TEST(korda77_device, a_write_checks_the_controller_first)
{
    korda77 const d = rich_config();
    struct {
        void (*change)(modif&);
        char const* error;
    } const refused[] = {
        {[](modif& m) { m.set_ver(v3_05); }, "Модификация: ошибка верификации. Версия ПО не совпадает"},
        {[](modif& m) { m.set_case_kind(case_type_definition::small); },
         "КОРДА-77.21-300: ошибка верификации. Тип корпуса не совпадает"},
        {[](modif& m) { m.set_mount(mount_type_definition::box); },
         "КОРДА-77.21-300: ошибка верификации. Вид монтажа не совпадает"},
        {[](modif& m) { m.set_int_dsc(1); },
         "Модификация: ошибка верификации. Конфигурация собственных входных плат не совпадает"},
    };
    for (auto const& r : refused) {
        modif m = d.mod();
        r.change(m);
        memory_controller c(m.raw());
        EXPECT_EQ(error_of([&] { d.write(c); }),
                  std::string("КОРДА-77.21-300: ошибка загрузки конфигурации. ") + r.error);
        EXPECT_FALSE(c.wrote());
    }

    // Other bus modules: one question; no writes nothing, without a hook the write goes on.
    modif m = d.mod();
    m.set_ext_inp(2, 0);
    memory_controller c(m.raw());
    recording_hook hook;
    hook.answer = false;
    c.set_hook(&hook);
    EXPECT_NO_THROW(d.write(c));
    EXPECT_FALSE(c.wrote());
    EXPECT_EQ(std::count(hook.log.begin(), hook.log.end(),
                         L"confirm Конфигурация шины расширения не совпадает.\nПродолжить запись?"),
              1);
    c.set_hook(nullptr);
    d.write(c);
    EXPECT_TRUE(c.wrote());
    EXPECT_EQ(c.log.back(), "prog off");
}

TEST(korda77_device, a_read_takes_the_controller_s_boards_and_a_verify_changes_nothing)
{
    korda77 const d = rich_config();
    memory_controller c(d.mod().raw());
    d.write(c);
    korda77 back;
    back.read(c);
    EXPECT_EQ(back.mod(), d.mod());
    EXPECT_EQ(back.inps(), d.inps());
    EXPECT_TRUE(back.outs() == d.outs());
    EXPECT_EQ(back.gen(), d.gen());
    EXPECT_EQ(back.timers(), d.timers());
    EXPECT_EQ(records(back), std::vector<std::string>{});

    // A one-board controller: the verify fails and the document stays as it was.
    modif one = d.mod();
    one.set_us_boards(0);
    one.set_ex_boards(1);
    memory_controller small(one.raw());
    std::string const before = document(d);
    EXPECT_EQ(error_of([&] { d.verify(small); }), "Модификация: ошибка верификации. Несоответствие модификации");
    EXPECT_EQ(document(d), before);
}

TEST(korda77_device, each_exchange_announces_the_phases_it_opens)
{
    for (korda77 const& d : {korda77(), rich_config()}) {
        memory_controller c(d.mod().raw());
        recording_hook hook;
        c.set_hook(&hook);
        auto opened = [&] {
            auto const n = std::count_if(hook.log.begin(), hook.log.end(),
                                         [](std::wstring const& l) { return l.rfind(L"phase ", 0) == 0; });
            hook.log.clear();
            return unsigned(n);
        };
        d.write(c);
        EXPECT_EQ(hook.log.at(1), L"phases " + std::to_wstring(d.write_phases()));
        EXPECT_EQ(opened(), d.write_phases());
        d.verify(c);
        EXPECT_EQ(hook.log.at(1), L"phases " + std::to_wstring(d.verify_phases()));
        EXPECT_EQ(opened(), d.verify_phases());
        korda77 back = d;
        back.read(c);
        EXPECT_EQ(opened(), d.read_phases());
    }
    // The figures of the read and the write follow the case: 46 outputs and its lamps.
    korda77 const narrow = with_mod([](modif& m) { m.set_case_kind(case_type_definition::small); });
    EXPECT_EQ(korda77().read_phases(), 83u);
    EXPECT_EQ(korda77().write_phases(), 84u);
    EXPECT_EQ(narrow.read_phases(), 67u);
    EXPECT_EQ(narrow.write_phases(), 68u);
    EXPECT_EQ(korda77().verify_phases(), 89u);
    EXPECT_EQ(narrow.verify_phases(), 73u);
    EXPECT_EQ(rich_config().verify_phases(), 92u);
}

TEST(korda77_device, passwords_at_1840_after_the_modification_check)
{
    korda77 const d;
    memory_controller c;
    device::passwords pw(3);
    for (auto& p : pw)
        p.fill(L'5');
    d.write_passwords(c, pw);
    EXPECT_EQ(c.log.back(), "prog off");
    EXPECT_NE(std::find(c.log.begin(), c.log.end(), "write 1840 12"), c.log.end());
    korda77 const box = with_mod([](modif& m) { m.set_mount(mount_type_definition::box); });
    memory_controller bc(box.mod().raw());
    device::passwords none;
    box.write_passwords(bc, none);
    box.read_passwords(bc, none);
    EXPECT_EQ(bc.log, (std::vector<std::string>{"read_mod", "prog on", "prog off", "read_mod"}));
}

TEST(korda77_device, the_prototype_of_the_module)
{
    device::factory::init(ORDIK_BIN_DIR);
    {
        auto d = device::factory::make(L"korda77");
        ASSERT_TRUE(d);
        EXPECT_EQ(utf8(d->name()), "КОРДА-77.20-000");
        EXPECT_EQ(utf8(d->descr()), "КОРДА-77");
    }
    device::factory::done();
}

} // namespace

} // namespace device_test
} // namespace k77_test
