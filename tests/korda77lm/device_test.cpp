// The КОРДА-77.ЛМ device: a new document, copies, documents, the write's checks of the controller,
// progress phases, passwords and the prototype the module registers.
#include "helpers.hpp"
#include "kit/calc_out_of_use46.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace k77lm_test {
namespace device_test {

namespace {

// Fixes the defaults that the other tests build on. A new configuration must also pass its own
// validation, since the list of records is empty.
TEST(korda77lm_device, a_new_document)
{
    korda77lm const d;
    EXPECT_EQ(utf8(d.name()), "КОРДА-77.ЛМ-20");
    EXPECT_EQ(utf8(d.class_name()), "korda77lm");
    EXPECT_EQ(utf8(d.descr()), "КОРДА-77.ЛМ");
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_TRUE(d.params().is_tcp_avail());
    EXPECT_EQ(d.pass_count(), 3u);
    EXPECT_TRUE(d.has_time());
    EXPECT_FALSE(d.has_metro_po());
    EXPECT_EQ(d.mod().input_count(), 24u);
    // The fourth byte, 0x44, is the highest value that is_same accepts in the next test.
    EXPECT_EQ(d.raw_mod(), (bytes{0x57, 1, 1, 0x44, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.ext_dev().size(), 8u);
    EXPECT_EQ(records(d), std::vector<std::string>{});
}

// The first two bytes must match exactly, while the fourth may be anything from 0x41 to 0x44.
TEST(korda77lm_device, is_same_takes_the_versions_up_to_its_own)
{
    korda77lm const d;
    for (unsigned char minor = 0x41; minor <= 0x44; ++minor)
        EXPECT_TRUE(d.is_same({0x57, 1, 1, minor, 0})) << int(minor);
    EXPECT_FALSE(d.is_same({0x57, 1, 1, 0x45, 0}));
    EXPECT_FALSE(d.is_same({0x56, 1, 1, 0x41, 0}));
    EXPECT_FALSE(d.is_same({0x57, 2, 1, 0x41, 0}));
    // These four bytes would pass if a fifth followed, so an answer that is too short is refused
    // as well.
    EXPECT_FALSE(d.is_same({0x57, 1, 1, 0x41}));
}

TEST(korda77lm_device, a_document_saves_and_loads_byte_identical)
{
    // Runs over a new configuration, where defaults prevail, and over the filled one. Comparing
    // the text of a second save finds a lost or reordered key, and the object comparisons below it
    // find values that are loaded wrongly.
    for (korda77lm const& d : {korda77lm(), rich_config()}) {
        std::string const text = document(d);
        korda77lm back;
        load_document(back, text);
        EXPECT_EQ(document(back), text);
        EXPECT_TRUE(back.mod() == d.mod());
        // Board counts are compared on their own, so the result does not depend on whether the
        // modification's equality covers them.
        EXPECT_EQ(back.mod().ex_boards(), d.mod().ex_boards());
        EXPECT_EQ(back.mod().us_boards(), d.mod().us_boards());
        EXPECT_TRUE(back.gen() == d.gen());
    }
    // Saves into a bare storage tree and lists its direct children, which fixes both the names and
    // the order of the document's sections.
    s11n::storage root(nullptr, L"ordik");
    korda77lm().save(root);
    std::vector<std::string> keys;
    for (auto const& c : root)
        keys.push_back(utf8(c.name()));
    EXPECT_EQ(keys, (std::vector<std::string>{"device", "params", "fileversion", "modif", "general", "inputs", "lamps",
                                              "outputs", "extern_chans", "commands", "cycle", "mschs"}));
}

// Covers the three ways of copying: the constructor, assignment over an already built device, and
// clone() through the base class. Comparing documents takes in every section that is saved, so a
// unit forgotten in any of them shows up.
TEST(korda77lm_device, a_copy_takes_every_unit_and_the_exchange_parameters)
{
    korda77lm const rich = rich_config();
    korda77lm copy(rich);
    EXPECT_EQ(document(copy), document(rich));
    korda77lm assigned;
    assigned = rich;
    EXPECT_EQ(document(assigned), document(rich));
    std::unique_ptr<device> clone = rich.clone();
    EXPECT_EQ(document(*clone), document(rich));
}

TEST(korda77lm_device, a_document_without_units_loads_the_defaults)
{
    korda77lm const rich = rich_config();
    std::string text = document(rich);
    for (char const* unit : {"modif", "general", "lamps"}) {
        std::string t = text;
        // A section's start tag may carry attributes or none, so both forms are tried. The space
        // or ">" after the name keeps longer names with the same beginning from matching.
        auto from = t.find(std::string("<") + unit + " ");
        if (from == std::string::npos)
            from = t.find(std::string("<") + unit + ">");
        // The added length covers the end tag: the unit's name plus the three characters of "</"
        // and ">".
        auto const to = t.find(std::string("</") + unit + ">") + std::strlen(unit) + 3;
        ASSERT_NE(from, std::string::npos) << unit;
        t.erase(from, to - from);
        korda77lm back;
        load_document(back, t);
        // The section is compared with that of a new device. The filled configuration differs from
        // it, so values from elsewhere in the document would not pass for defaults.
        if (std::string(unit) == "modif")
            EXPECT_EQ(back.raw_mod(), korda77lm().raw_mod());
        else if (std::string(unit) == "general")
            EXPECT_TRUE(back.gen() == korda77lm().gen());
        else
            EXPECT_TRUE(back.lmps() == korda77lm().lmps());
    }
    // A modification without its version does not load.
    auto const from = text.find("<version "), to = text.find("/>", from) + 2;
    // A whole missing section is replaced by defaults, but a section that is there without its
    // version is an error, and the message has to name the key.
    text.erase(from, to - from);
    korda77lm back;
    EXPECT_NE(error_of([&] { load_document(back, text); }).find("version"), std::string::npos);
}

TEST(korda77lm_device, a_write_checks_the_controller_first)
{
    korda77lm const d = rich_config();
    struct {
        void (*change)(modif&);
        char const* error;
    } const refused[] = {
        {[](modif& m) { m.set_ver(v1_3); }, "Модификация: ошибка верификации. Версия ПО не совпадает"},
        {[](modif& m) { m.set_ex_boards(2); },
         "Модификация: ошибка верификации. Конфигурация собственных входных плат не совпадает"},
    };
    // The controller is given a changed copy of the modification while the device keeps its own.
    // The refusal must come before programming mode is switched on, so a rejected write leaves the
    // controller as it was.
    for (auto const& r : refused) {
        modif m = d.mod();
        r.change(m);
        memory_controller c(m.raw());
        EXPECT_EQ(error_of([&] { d.write(c); }),
                  std::string("КОРДА-77.ЛМ-12: ошибка загрузки конфигурации. ") + r.error);
        EXPECT_FALSE(c.wrote());
        EXPECT_EQ(std::count(c.log.begin(), c.log.end(), "prog on"), 0);
    }

    // Other bus modules: one question; no writes nothing, not even the modification.
    modif m = d.mod();
    // A difference on the expansion bus is treated more mildly than a version or board mismatch:
    // the user is asked, and answering no ends the write without an exception.
    m.set_ext_inp(1, ext_kind(1));
    memory_controller c(m.raw());
    recording_hook hook;
    hook.answer = false;
    c.set_hook(&hook);
    EXPECT_NO_THROW(d.write(c));
    EXPECT_FALSE(c.wrote());
    EXPECT_EQ(std::count(hook.log.begin(), hook.log.end(),
                         L"confirm Конфигурация шины расширения не совпадает.\nПродолжить запись?"),
              1);
    // The same controller and hook are used again, now answering yes. The last log entry shows
    // that programming mode is left when the write is done.
    hook.answer = true;
    d.write(c);
    EXPECT_TRUE(c.wrote());
    EXPECT_EQ(c.log.back(), "prog off");
    // Without a hook the write goes on.
    memory_controller quiet(m.raw());
    d.write(quiet);
    EXPECT_TRUE(quiet.wrote());
}

TEST(korda77lm_device, a_read_takes_the_controller_s_modification)
{
    korda77lm const d = rich_config();
    memory_controller c(d.raw_mod());
    d.write(c);
    // Starts as a new device, whose name ends in -20, and takes its name from the modification it
    // reads, ending in -12.
    korda77lm back;
    back.read(c);
    EXPECT_EQ(back.raw_mod(), d.raw_mod());
    EXPECT_EQ(utf8(back.name()), "КОРДА-77.ЛМ-12");
    EXPECT_TRUE(back.gen() == d.gen());
    EXPECT_NO_THROW(d.verify(c));
    EXPECT_NO_THROW(back.verify(c));

    // Other board counts verify: the modification compares version and bus only.
    modif other = d.mod();
    other.set_us_boards(0);
    memory_controller boards(other.raw());
    // The second controller gets the same memory, so the board count is the only thing that
    // differs and the verify result depends on it alone.
    boards.mem = c.mem;
    EXPECT_NO_THROW(d.verify(boards));
}

TEST(korda77lm_device, each_exchange_announces_its_phases)
{
    struct {
        korda77lm d;
        // The number of verify phases depends on the configuration: 26 for a new one and 23 + 3 +
        // 1 + 2 = 29 for the filled one. Writing and reading announce 18 and 16 for both.
        unsigned verify;
    } const cases[] = {{korda77lm(), 26}, {rich_config(), 23 + 3 + 1 + 2}};
    for (auto const& c : cases) {
        memory_controller ctl(c.d.raw_mod());
        recording_hook hook;
        ctl.set_hook(&hook);
        // Returns the number from the first "phases " entry, or "none" if there was no
        // announcement, and then clears the log so that the next exchange is not judged by an old
        // entry.
        auto announced = [&] {
            auto const it = std::find_if(hook.log.begin(), hook.log.end(),
                                         [](std::wstring const& l) { return l.rfind(L"phases ", 0) == 0; });
            std::wstring const n = it == hook.log.end() ? L"none" : it->substr(7);
            hook.log.clear();
            return utf8(n);
        };
        // The write has to come first, because the verify and the read work on the memory it
        // fills.
        c.d.write(ctl);
        EXPECT_EQ(announced(), "18");
        c.d.verify(ctl);
        EXPECT_EQ(announced(), std::to_string(c.verify));
        korda77lm back;
        back.read(ctl);
        EXPECT_EQ(announced(), "16");
    }
}

TEST(korda77lm_device, passwords_at_104_after_the_modification_check)
{
    korda77lm const d;
    memory_controller c;
    device::passwords pw(3);
    for (auto& p : pw)
        p.fill(L'5');
    d.write_passwords(c, pw);
    EXPECT_EQ(c.log.back(), "prog off");
    EXPECT_NE(std::find(c.log.begin(), c.log.end(), "write 104 12"), c.log.end());
    // Two digits share a byte, so a run of fives becomes 0x55, and the three passwords take four
    // bytes each.
    EXPECT_EQ(mem(c, 104, 12), bytes(12, 0x55));
    device::passwords back(3);
    d.read_passwords(c, back);
    EXPECT_EQ(back, pw);

    // Another bus: the modification's verify fails before the passwords are touched.
    modif other = d.mod();
    // Writing a configuration only asks about a different bus, but for passwords it is an error,
    // even with no hook set.
    other.set_ext_inp(0, ext_kind(2));
    memory_controller bus(other.raw());
    EXPECT_EQ(error_of([&] { d.write_passwords(bus, pw); }),
              "КОРДА-77.ЛМ-20: ошибка загрузки конфигурации. Модификация: ошибка верификации. Несоответствие "
              "модификации");
    EXPECT_FALSE(bus.wrote());
}

TEST(korda77lm_device, the_prototype_of_the_module)
{
    // The device is made by name through the factory, not constructed directly, so this checks
    // what the module registers. It needs the built modules in ORDIK_BIN_DIR.
    device::factory::init(ORDIK_BIN_DIR);
    {
        // The inner block destroys the device before done() is called, so nothing the factory made
        // outlives it.
        auto d = device::factory::make(L"korda77lm");
        ASSERT_TRUE(d);
        EXPECT_EQ(utf8(d->name()), "КОРДА-77.ЛМ-20");
        EXPECT_EQ(utf8(d->descr()), "КОРДА-77.ЛМ");
        EXPECT_EQ(d->params().avail_types(), 5u);
    }
    device::factory::done();
}

} // namespace

} // namespace device_test
} // namespace k77lm_test

namespace k77lm_test {
namespace device_test {
namespace {

TEST(korda77lm_calcs, a_channel_out_of_use_is_refused_what_its_record_cannot_hold_and_keeps_the_rest)
{
    // The check itself is in the shared kit helper; this test only hands it a new device of this
    // type.
    calc_out_of_use46::expect_out_of_use_refused_or_held(korda77lm());
}

} // namespace
} // namespace device_test
} // namespace k77lm_test
