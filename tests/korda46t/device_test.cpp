// The korda46t device: the module's prototype, its orders of exchange, the modification check,
// passwords, the measurement identification and documents.
#include "helpers.hpp"
#include "kit/calc_out_of_use46.hpp"
#include "platform/sys/utf8.hpp"

#include "kit/exchange_checks.hpp"
#include "kit/settings_folder.hpp"
#include "sim/stuck_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace k46_test {
namespace device_test {

using test_doubles::error_of;
using test_doubles::operator+;
using test_doubles::phases;
using test_doubles::unit_phases;

namespace {

// Settings of the tests in a folder of their own.
testing::Environment* const settings =
    testing::AddGlobalTestEnvironment(new test_doubles::settings_folder("k46_tests_"));

} // namespace

// The factory is filled from the binaries folder before make can find the class, and the
// expectations then run from the fixed properties of the prototype to a document opened in it. A
// change of the default modification shows up here in both the name and the raw bytes.
TEST(korda46t_module, registers_its_prototype)
{
    device::factory::init(ORDIK_BIN_DIR);
    auto d = device::factory::make(L"korda46t");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->class_name(), L"korda46t");
    EXPECT_EQ(d->descr(), L"КОРДА-46.Т");
    EXPECT_EQ(d->name(), L"КОРДА-46.Т-32Ex");
    EXPECT_TRUE(d->has_metro_po());
    EXPECT_TRUE(d->has_time());
    EXPECT_EQ(d->imp(), nullptr);
    // Eleven bytes describe a modification. The cases of the write and metrology tests show the
    // places used: byte 0 is the sign 0x56, byte 3 the firmware version, byte 4 the explosion
    // protection, byte 5 the own input board, byte 6 the discrete inputs and byte 7 the expansion
    // bus.
    EXPECT_EQ(d->raw_mod(), (bytes{0x56, 2, 1, 0x46, 0, 63, 0, 0, 0, 0, 0}));
    // Five leading bytes are enough for recognition, and the version byte need not equal the
    // prototype's own 0x46: 0x43 is still the same device, while 0x47 is refused.
    EXPECT_TRUE(d->is_same({0x56, 2, 1, 0x43, 0}));
    EXPECT_FALSE(d->is_same({0x56, 2, 1, 0x47, 0}));

    // A document of the module opens in a clone of its prototype.
    korda46t rich = rich_config();
    std::string const text = document(rich);
    // The document is loaded through the pointer the factory gave, so the comparison of texts also
    // proves that load and save work on the made object and not just on a korda46t built directly.
    load_document(*d, text);
    EXPECT_EQ(document(*d), text);
    // The device is released before the factory closes, so that no object made by the factory
    // outlives it.
    d.reset();
    device::factory::done();
}

TEST(korda46t, exchange_parameters_offer_korbus_file_and_tcp)
{
    korda46t d;
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_TRUE(d.params().is_tcp_avail());
    EXPECT_EQ(d.gauge_extra_height(), 0u);
    modif m;
    m.set_ver(::korda46t::v1_0);
    // The extra gauge height is derived from the modification the device holds, so the version
    // takes effect only after set_mod: 0 for the default firmware, 20 for v1_0.
    d.set_mod(m);
    EXPECT_EQ(d.gauge_extra_height(), 20u);
}

TEST(korda46t, set_mod_rebuilds_the_input_boards)
{
    korda46t d;
    // The starting state matters for what follows: the default device has channels on board 0 and
    // none on boards 2 and 3, so channels found there later can only come from set_mod.
    EXPECT_FALSE(d.inps()[0].empty());
    EXPECT_TRUE(d.inps()[2].empty());
    EXPECT_TRUE(d.inps()[3].empty());
    modif m;
    m.set_int_inps(0, 61);
    m.set_discr_inps(true);
    m.set_ext_inp(42);
    // One call must refresh everything derived from the modification. Board 0 gets the 8 channels
    // of type 61, boards 2 and 3 are filled, and the name changes from 32Ex to 23Ex-Д. Editing the
    // modif object alone has no effect on the device.
    d.set_mod(m);
    EXPECT_EQ(d.inps()[0].size(), 8u);
    EXPECT_FALSE(d.inps()[2].empty());
    EXPECT_FALSE(d.inps()[3].empty());
    EXPECT_EQ(d.name(), L"КОРДА-46.Т-23Ex-Д");
}

TEST(korda46t, documents_round_trip_byte_for_byte)
{
    // Two extremes are taken: a device with default values, and one with many units filled in.
    for (korda46t const& src : {korda46t(), rich_config()}) {
        std::string const first = document(src);
        korda46t back;
        load_document(back, first);
        // Both comparisons are needed. Comparing the objects finds a value lost in loading, and
        // comparing the texts finds a value that is written differently the second time, which
        // would make an unchanged document look edited.
        EXPECT_TRUE(same_config(src, back));
        EXPECT_EQ(document(back), first);
    }
    std::string const text = document(korda46t());
    EXPECT_NE(text.find("device=\"korda46t\""), std::string::npos);
    s11n::storage root(nullptr, L"ordik");
    korda46t().save(root);
    std::vector<std::wstring> keys;
    for (auto const& c : root)
        keys.push_back(c.name());
    // The vector comparison fixes the order of the sections as well as their names, so a section
    // added, dropped or moved in save fails here. "device" comes first, and load uses it to refuse
    // a document of another type.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"device", L"params", L"fileversion", L"modif", L"general", L"inputs",
                                               L"outputs", L"commands", L"calcs", L"extern_chans", L"trends",
                                               L"trend_groups", L"cycle", L"regulators", L"mschs"}));
}

TEST(korda46t, load_keeps_absent_units_and_refuses_other_types)
{
    korda46t rich = rich_config();
    s11n::storage root(nullptr, L"ordik");
    rich.save(root);

    // Without "general" and "inputs" the boards still follow the loaded modification.
    s11n::storage lean(nullptr, L"ordik");
    // The copy leaves out four sections and keeps the rest, "modif" among them. The units left out
    // must then fall back to their defaults, while those kept must equal the rich configuration.
    for (auto const& c : root)
        if (c.name() != L"general" && c.name() != L"inputs" && c.name() != L"outputs" && c.name() != L"mschs")
            lean.put_child(c.name()) = c;
    korda46t d;
    d.load(lean);
    EXPECT_TRUE(d.mod() == rich.mod());
    EXPECT_TRUE(d.gen() == general());
    // There is no "inputs" section to take these channels from: the 8 channels of board 0 and the
    // filled board 3 follow from the loaded modification alone.
    EXPECT_EQ(d.inps()[0].size(), 8u);
    EXPECT_FALSE(d.inps()[3].empty());
    EXPECT_TRUE(d.outs() == korda46t().outs());
    EXPECT_TRUE(d.calcs() == rich.calcs());
    EXPECT_TRUE(d.cmds() == rich.cmds());
    EXPECT_TRUE(d.cycle() == rich.cycle());
    EXPECT_TRUE(d.mschs().empty());

    s11n::storage other(nullptr, L"ordik");
    other.put(L"device", std::wstring(L"korda53_2ln"), true);
    // The message starts with the name the device has at that moment. The earlier load gave it the
    // rich modification, hence 34-Д rather than the default 32Ex, so this text depends on the load
    // above having come first.
    EXPECT_EQ(error_of([&] { d.load(other); }),
              "КОРДА-46.Т-34-Д: ошибка открытия конфигурации. Неизвестный тип контроллера: korda53_2ln");
}

TEST(korda46t, loaded_schemes_keep_their_elements_as_stored_and_validation_names_those_off_the_display)
{
    korda46t src = rich_config();
    msch& m = src.mschs()[1];
    // The display is 272 wide, so an element at 250 fits up to a width of 22, ending at 272, and a
    // width of 23 puts it off the display. The check further down works out the expected answer
    // from the element's real width.
    m[0].set_left(250);
    msch_element gauge;
    gauge.set_type(msch_element_definition::gauge);
    gauge.set_width(30);
    // With a width of 30 the gauge spans -50 to -20 and lies wholly to the left of the display.
    // The negative position must survive the document, so it is kept as a signed value.
    gauge.set_left(-50);
    gauge.set_top(440);
    // The scheme already has three elements, so the gauge gets index 3 and is reported by the
    // validator as number 4.
    m.push_back(gauge);
    for (auto ver : {::korda46t::v1_1, ::korda46t::v1_0}) {
        modif mod = src.mod();
        mod.set_ver(ver);
        src.set_mod(mod);
        korda46t back;
        load_document(back, document(src));
        msch const& b = back.mschs()[1];
        // Loading must neither move nor resize elements to fit. Telling the user about a position
        // off the display is left to validation, so opening and saving a document does not alter
        // it.
        EXPECT_TRUE(b == src.mschs()[1]);
        EXPECT_EQ(b[3].width(), 30u);
        EXPECT_EQ(b[3].height(), 20u);
        EXPECT_EQ(b[3].left(), -50);

        // The validator is built for the whole device but only this one scheme is run through it,
        // so the records it collects concern this scheme alone.
        unit::validator v(back);
        b.validate(v);
        std::vector<std::wstring> said;
        for (auto const& r : v)
            if (r.type() == unit::validator::record::warning)
                said.push_back(std::to_wstring(r.cause()) + L" " + r.descr());
        // The cause of such a record is the element's number counted from one, and the text is
        // looked up with it in front. For the gauge, off(3) looks for a warning that begins with
        // "4 Элемент".
        auto const off = [&](unsigned i) {
            std::wstring const t = std::to_wstring(i + 1) + L" Элемент " + b[i].name() + L" выходит за пределы экрана";
            return std::find(said.begin(), said.end(), t) != said.end();
        };
        EXPECT_EQ(off(0), 250 + int(b[0].width()) > 272);
        EXPECT_TRUE(off(3));
        // Element 1 lies inside the display, which proves that the warning is not simply given for
        // each element of the scheme.
        EXPECT_FALSE(off(1));
    }
}

TEST(korda46t, write_checks_the_controller_first)
{
    // Each row differs from the default modification, {0x56, 2, 1, 0x46, 0, 63, 0, ...}, in a
    // single byte, so the expected message can have only one cause. The board type and the
    // discrete flag share a message because both describe the controller's own inputs.
    struct {
        char const* what;
        bytes mod;
        char const* error;
    } const cases[] = {
        {"version", {0x56, 2, 1, 0x45, 0, 63, 0, 0, 0, 0, 0}, "Версия ПО не совпадает"},
        {"board", {0x56, 2, 1, 0x46, 0, 64, 0, 0, 0, 0, 0}, "Конфигурация собственных входных плат не совпадает"},
        {"discrete", {0x56, 2, 1, 0x46, 0, 63, 1, 0, 0, 0, 0}, "Конфигурация собственных входных плат не совпадает"},
        {"ex", {0x56, 2, 1, 0x46, 1, 63, 0, 0, 0, 0, 0}, "Конфигурация искробезопасности плат не совпадает"},
    };
    for (auto const& c : cases) {
        korda46t d;
        memory_controller ctl;
        ctl.mod = c.mod;
        EXPECT_EQ(
            error_of([&] { d.write(ctl); }),
            std::string("КОРДА-46.Т-32Ex: ошибка загрузки конфигурации. Модификация: ошибка верификации. ") + c.error)
            << c.what;
        // The refusal has to come before the first write: a controller with another modification
        // must be left exactly as it was.
        EXPECT_FALSE(ctl.wrote()) << c.what;
    }
}

// A controller's infinite stage holding repetitions and a duration in bytes 216-219 of its
// 224-byte record (a stage made infinite after it ran finite): read without a word, the stages go
// back as the controller held them, also from the document saved and reopened; a controller that
// lost them fails verification.
TEST(korda46t, an_infinite_stage_writes_back_the_repetitions_and_duration_it_held)
{
    korda46t d;
    d.cycle()[1].set_enabled(true);
    d.cycle()[1].set_infinite(true);
    memory_controller ctl;
    d.write(ctl);
    // The address is asked of the device because it depends on the firmware, so the test does not
    // have to know by how much the block is shifted.
    unsigned const block = d.addr(d.profile().stages);
    // The stage with index 1 is the second record, hence one record of 224 bytes is skipped, and
    // then 216 bytes to the repetitions. The four bytes are two numbers with the low byte first: 3
    // repetitions and a duration of 10.
    unsigned at = block + 224 + 216;
    for (unsigned char b : {3, 0, 10, 0})
        ctl.mem[at++] = b;
    // The whole block is compared, 20 records of 224 bytes or 4480 bytes, so that a byte changed
    // in a neighbouring stage would be noticed too.
    auto const stages = [block](memory_controller const& c) {
        return bytes(c.mem.begin() + block, c.mem.begin() + block + 20 * 224);
    };
    korda46t back;
    back.read(ctl);
    EXPECT_TRUE(ctl.read_notes().empty());
    // An infinite stage makes no use of its repetitions, yet the value must stay in the object,
    // since this is the only place the later write can take it from.
    EXPECT_EQ(back.cycle()[1].step_count(), 3u);
    korda46t reopened;
    load_document(reopened, document(back));
    for (korda46t const* from : {&back, &reopened}) {
        memory_controller again;
        from->write(again);
        EXPECT_EQ(stages(again), stages(ctl)) << (from == &back ? "read" : "reopened");
        // Verification runs against the first controller, the one with the bytes put in by hand,
        // and so proves that both documents describe its real contents.
        EXPECT_NO_THROW(from->verify(ctl));
    }
    memory_controller lost;
    // The source document was made without repetitions or a duration, so its write gives a
    // controller that differs from the read one only in those bytes. Verification must notice them
    // even though the stage is infinite.
    d.write(lost);
    EXPECT_THROW(back.verify(lost), std::exception);
}

// A controller that holds a point past its stage's count (point i of a 224-byte stage record at
// bytes 16 + 4i to 19 + 4i, the count at 222): the read names it, and the write gives the slot
// empty, read or saved and reopened alike.
TEST(korda46t, a_point_past_the_stage_count_is_named_by_the_read_and_written_empty)
{
    korda46t d;
    d.cycle()[1].set_enabled(true);
    // One point is set so that the slot with index 1 is the first one past the count. Its bytes
    // are 16 + 4 * 1 = 20 to 23 of the record, which are the ones changed below.
    d.cycle()[1].resize(1);
    memory_controller ctl;
    d.write(ctl);
    unsigned const stage = d.addr(d.profile().stages) + 224;
    // The count must be 1 in memory before the slot behind it is filled. Otherwise the record
    // would hold an ordinary second point and the test would prove nothing.
    ASSERT_EQ(ctl.mem[stage + 222], 1);
    // The second point: a finish point on command 3.
    ctl.mem[stage + 20] = 3;
    ctl.mem[stage + 21] = 0x80;
    korda46t back;
    back.read(ctl);
    // The number of notes is asserted first, because the loop below would pass without checking
    // anything if the read had left none.
    ASSERT_EQ(ctl.read_notes().size(), 2u);
    for (std::wstring const& n : ctl.read_notes())
        EXPECT_NE(n.find(back.cycle()[1].name()), std::wstring::npos) << platform::sys::wide_to_utf8(n);
    korda46t reopened;
    load_document(reopened, document(back));
    for (korda46t const* from : {&back, &reopened}) {
        memory_controller again;
        from->write(again);
        // In parentheses bytes(4) is four zero bytes, an empty slot, and not a single byte of
        // value 4. The written memory belongs to a fresh controller, so what is compared is what
        // the document gives and not what the first controller held.
        EXPECT_EQ(bytes(again.mem.begin() + stage + 20, again.mem.begin() + stage + 24), bytes(4))
            << (from == &back ? "read" : "reopened");
    }
}

TEST(korda46t, expansion_bus_difference_asks_the_user)
{
    korda46t d;
    // Only byte 7 differs from the default, 41 in place of 0. The expansion bus is the one
    // difference of the modification that the user may accept; the differences in the checks of
    // version, own boards and protection end the write.
    bytes const other_bus{0x56, 2, 1, 0x46, 0, 63, 0, 41, 0, 0, 0};
    {
        memory_controller ctl;
        ctl.mod = other_bus;
        // With no hook there is nobody to ask, and the write goes on as if the question had been
        // answered with yes.
        d.write(ctl);
        EXPECT_TRUE(ctl.wrote());
    }
    {
        memory_controller ctl;
        ctl.mod = other_bus;
        recording_hook h;
        h.answer = false;
        ctl.set_hook(&h);
        // A refusal by the user is not an error: the write returns normally and leaves the
        // controller untouched, so a caller cannot tell from the lack of an exception that
        // anything was written.
        EXPECT_NO_THROW(d.write(ctl));
        EXPECT_FALSE(ctl.wrote());
        EXPECT_NE(std::find(h.log.begin(), h.log.end(),
                            L"confirm Конфигурация шины расширения не совпадает.\nПродолжить запись?"),
                  h.log.end());
    }
}

TEST(korda46t, orders_of_read_write_and_verify)
{
    korda46t d = rich_config();
    memory_controller ctl;
    // The controller must report the modification of the rich configuration. With the default one
    // the write would stop at the check of the modification and none of the phases below would
    // appear.
    ctl.mod = d.mod().raw();
    recording_hook h;
    ctl.set_hook(&h);
    d.write(ctl);
    EXPECT_EQ(ctl.log.front(), "read_mod");
    // The cyclogram is 20 stages of 224 bytes, 4480 in all, at 120024 + 16 = 120040 for this
    // firmware. It is read before anything is changed, because it is needed later to decide
    // whether the cyclogram must be restarted.
    EXPECT_EQ(ctl.log[1], "read 120040 4480") << "the present cyclogram, before programming mode";
    EXPECT_EQ(ctl.log[2], "prog on");
    EXPECT_EQ(ctl.log.back(), "prog off");
    EXPECT_EQ(phases(h),
              (std::vector<std::wstring>{L"phase Загрузка - КОРДА-46.Т-34-Д", L"phases 17",
                                         L"phase Чтение - Модификация", L"phase Чтение - Циклограмма"}
               + unit_phases(L"Загрузка", {L"Модификация", L"Общие настройки", L"Входные модули", L"Выходные каналы",
                                           L"Команды", L"Расчетные каналы", L"Внешние каналы", L"Тренды",
                                           L"Группы трендов", L"Циклограмма", L"Регуляторы", L"Мнемосхемы"})));

    // The log is emptied before each operation, since the phases are compared as a complete list
    // from the title onwards.
    h.log.clear();
    korda46t back;
    back.read(ctl);
    EXPECT_TRUE(same_config(d, back));
    // The title is announced before the modification has been read, so it carries the name of the
    // still default device, 32Ex, although the device ends up as 34-Д.
    EXPECT_EQ(phases(h),
              (std::vector<std::wstring>{L"phase Чтение - КОРДА-46.Т-32Ex", L"phases 15"}
               + unit_phases(L"Чтение", {L"Модификация", L"Общие настройки", L"Входные модули", L"Выходные каналы",
                                         L"Команды", L"Расчетные каналы", L"Внешние каналы", L"Тренды",
                                         L"Группы трендов", L"Циклограмма", L"Регуляторы", L"Мнемосхемы"})));

    h.log.clear();
    d.verify(ctl);
    // The order differs from that of reading and writing: calculated and external channels are
    // checked before outputs and commands. As verification stops at the first difference, this
    // order decides which error the user sees.
    EXPECT_EQ(phases(h), (std::vector<std::wstring>{L"phase Верификация - КОРДА-46.Т-34-Д", L"phases 29"}
                          + unit_phases(L"Верификация",
                                        {L"Модификация", L"Общие настройки", L"Входные модули", L"Расчетные каналы",
                                         L"Внешние каналы", L"Выходные каналы", L"Команды", L"Тренды",
                                         L"Группы трендов", L"Циклограмма", L"Регуляторы", L"Мнемосхемы"})));
}

TEST(korda46t, changed_cyclogram_is_reinitialised_once_after_all_units)
{
    korda46t d = rich_config();
    memory_controller ctl;
    ctl.mod = d.mod().raw();
    // The count covers whatever the log holds at the time of the call, so the log is cleared
    // before each write whose restarts are to be counted.
    auto reinits = [&] { return std::count(ctl.log.begin(), ctl.log.end(), "reinit_cyclo"); };

    d.write(ctl);
    ASSERT_EQ(reinits(), 1);
    auto const at = std::find(ctl.log.begin(), ctl.log.end(), "reinit_cyclo");
    // The restart belongs between the last unit's data and the end of programming mode. Placed
    // earlier, it would start a cyclogram while units it may refer to were still being written.
    EXPECT_EQ(*std::prev(at), "write 196608 32") << "after the last unit";
    EXPECT_EQ(*std::next(at), "prog off");

    ctl.log.clear();
    d.write(ctl);
    EXPECT_EQ(reinits(), 0) << "the controller already runs this cyclogram";

    // Only what the cyclogram holds counts: another unit changes nothing.
    korda46t other = d;
    other.cmds()[7].set_enabled(true);
    ctl.log.clear();
    other.write(ctl);
    EXPECT_EQ(reinits(), 0);

    // The first and the last stage are tried, which shows that the comparison of old and new
    // cyclogram spans the entire block and not just its beginning. A changed name is enough to
    // count as a change.
    for (unsigned stage : {0u, 19u}) {
        korda46t changed = d;
        changed.cycle()[stage].set_pos(L"Другая");
        ctl.log.clear();
        changed.write(ctl);
        EXPECT_EQ(reinits(), 1) << stage;
        // The original cyclogram is put back for the next round. Otherwise the controller would
        // still hold the changed stage 0 when stage 19 is tried, and that alone would cause a
        // restart even if stage 19 were not compared.
        d.write(ctl);
    }
}

TEST(korda46t, control_records_move_with_the_firmware)
{
    // These are the addresses for v1_3. The newer firmware moves every one of them by the same 16
    // bytes, so the cyclogram goes from 120024 to 120040 and the commands from 32680 to 32696.
    struct {
        unsigned cmds, trends, groups, mschs, cycle, reg1, reg2;
    } const old_addr{32680, 22168, 31704, 0xA208, 120024, 124596, 124508};
    for (auto const& ver : {::korda46t::v1_3, ::korda46t::v1_4}) {
        korda46t d = rich_config();
        modif m = d.mod();
        m.set_ver(ver);
        d.set_mod(m);
        if (ver == ::korda46t::v1_3) {
            // The older general block has no time server.
            network_settings n = d.net();
            // The fields the older firmware cannot hold are set to their defaults. The read gives
            // defaults for them, so any other value would make the comparison of the two
            // configurations fail at the end.
            n.set_use_sntp(false);
            n.set_sntp_ip(network_settings().sntp_ip());
            n.set_time_zone(network_settings().time_zone());
            d.set_net(n);
        }
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);
        unsigned const shift = ver == ::korda46t::v1_4 ? 16 : 0;
        // A trend is written as 28 bytes but the records stand 40 apart, so the trend with index 7
        // is at 22168 + 280 = 22448. Commands, groups, schemes and stages go out as one block
        // each, for example 200 * 44 = 8800 bytes of commands, and the two regulators separately.
        for (auto const& [addr, len] : {std::pair{old_addr.cmds, 200u * 44}, std::pair{old_addr.trends, 28u},
                                        std::pair{old_addr.trends + 7 * 40, 28u}, std::pair{old_addr.groups, 4u * 26},
                                        std::pair{old_addr.mschs, 4u * 9818}, std::pair{old_addr.cycle, 20u * 224},
                                        std::pair{old_addr.reg1, 108u}, std::pair{old_addr.reg2, 88u}}) {
            std::string const line = "write " + std::to_string(addr + shift) + " " + std::to_string(len);
            EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), line), ctl.log.end()) << line;
        }
        korda46t back;
        back.read(ctl);
        EXPECT_TRUE(same_config(d, back)) << ver.str();
        EXPECT_NO_THROW(d.verify(ctl)) << ver.str();
    }
}

TEST(korda46t, verify_stops_at_the_first_difference)
{
    korda46t d = rich_config();
    memory_controller ctl;
    ctl.mod = d.mod().raw();
    d.write(ctl);
    // Each change is made to a copy, while the controller keeps what the unchanged configuration
    // wrote. Indexes count from zero and the messages from one: outs()[5] is reported as W06 and
    // cmds()[199] as с200.
    struct {
        std::function<void(korda46t&)> change;
        char const* error;
    } const cases[] = {
        {[](korda46t& c) { c.outs()[5].set_enabled(true); },
         "Выходные каналы: ошибка верификации. Выход W06 не совпадает"},
        {[](korda46t& c) {
             general g = c.gen();
             g.set_light_level(3);
             c.set_gen(g);
         },
         "Общие настройки: ошибка верификации. "},
        {[](korda46t& c) {
             // The network settings have a heading of their own in the error, although the lists
             // of phases in the test of orders have no such entry.
             network_settings n = c.net();
             n.set_time_sync(50);
             c.set_net(n);
         },
         "Настройки связи: ошибка верификации. "},
        {[](korda46t& c) { c.cmds()[199].set_enabled(true); },
         "Команды: ошибка верификации. Команда с200 не совпадает"},
        {[](korda46t& c) { c.trends()[1].set_chan(31); }, "Тренды: ошибка верификации. Тренд 2 не совпадает"},
        {[](korda46t& c) { c.trend_group()[1].set_offset(7); },
         "Группы трендов: ошибка верификации. Группа трендов 2 не совпадает"},
        {[](korda46t& c) { c.cycle()[1].set_arch(true); }, "Циклограмма: ошибка верификации. Стадия 2 не совпадает"},
        {[](korda46t& c) { c.regs()[0].set_Tf(9); }, "Регуляторы: ошибка верификации. Регулятор 1 не совпадает"},
        {[](korda46t& c) { c.mschs()[1].set_pos(L"Другая"); },
         "Мнемосхемы: ошибка верификации. Мнемосхема 2 не совпадает"},
        // A status element's size, byte 4 bit 0 of its record, alone.
        {[](korda46t& c) { c.mschs()[1][2].set_size_mode(enum_of<msch_status_size_mode>(1)); },
         "Мнемосхемы: ошибка верификации. Мнемосхема 2 не совпадает"},
        // The first difference in the order of verification is the one reported.
        {[](korda46t& c) {
             // The changes are made in the reverse of the order of verification: scheme, command,
             // output. Outputs are checked before the other two, so W08 is reported and the place
             // of a change in the code has no influence.
             c.mschs()[0].set_color(0);
             c.cmds()[3].set_pos(L"Другая");
             c.outs()[7].set_enabled(true);
         },
         "Выходные каналы: ошибка верификации. Выход W08 не совпадает"},
    };
    for (auto const& c : cases) {
        korda46t changed = d;
        c.change(changed);
        EXPECT_EQ(error_of([&] { changed.verify(ctl); }), c.error);
    }

    korda46t plain;
    memory_controller fresh;
    recording_hook h;
    fresh.set_hook(&h);
    plain.write(fresh);
    h.log.clear();
    plain.verify(fresh);
    // Entry 0 is the title and entry 1 the announced number of phases. The number follows the
    // configuration, 27 for the default device against 29 for the rich one, so it cannot be a
    // constant in verify.
    EXPECT_EQ(phases(h)[1], L"phases 27");
}

// A text longer than its controller field, or with trailing blanks, verifies after it was written;
// another text in the field still differs; the document keeps the text as it was entered.
TEST(korda46t, texts_verify_as_their_fields_hold_them)
{
    using set_text = std::function<void(korda46t&, std::wstring const&)>;
    using get_text = std::function<std::wstring(korda46t const&)>;
    // The width is the number of characters the controller's field holds, and the texts tried
    // below are cut to suit it. A setter and a getter per row let one loop serve fields that
    // belong to quite different units.
    struct {
        char const* what;
        unsigned width;
        set_text set;
        get_text get;
        char const* error;
    } const cases[] = {
        {"command", 16, [](korda46t& d, std::wstring const& t) { d.cmds()[3].set_pos(t); },
         [](korda46t const& d) { return d.cmds()[3].pos(); }, "Команды: ошибка верификации. Команда с004 не совпадает"},
        {"stage", 16, [](korda46t& d, std::wstring const& t) { d.cycle()[0].set_pos(t); },
         [](korda46t const& d) { return d.cycle()[0].pos(); },
         "Циклограмма: ошибка верификации. Стадия 1 не совпадает"},
        {"trend", 16, [](korda46t& d, std::wstring const& t) { d.trends()[0].set_pos(t); },
         [](korda46t const& d) { return d.trends()[0].pos(); }, "Тренды: ошибка верификации. Тренд 1 не совпадает"},
        {"trend group", 16, [](korda46t& d, std::wstring const& t) { d.trend_group()[0].set_pos(t); },
         [](korda46t const& d) { return d.trend_group()[0].pos(); },
         "Группы трендов: ошибка верификации. Группа трендов 1 не совпадает"},
        {"scheme", 16, [](korda46t& d, std::wstring const& t) { d.mschs()[0].set_pos(t); },
         [](korda46t const& d) { return d.mschs()[0].pos(); },
         "Мнемосхемы: ошибка верификации. Мнемосхема 1 не совпадает"},
        {"button", 17, [](korda46t& d, std::wstring const& t) { d.mschs()[0][4].set_text(t); },
         [](korda46t const& d) { return d.mschs()[0][4].text(); },
         "Мнемосхемы: ошибка верификации. Мнемосхема 1 не совпадает"},
        {"pushed button", 17, [](korda46t& d, std::wstring const& t) { d.mschs()[0][4].set_push_text(t); },
         [](korda46t const& d) { return d.mschs()[0][4].push_text(); },
         "Мнемосхемы: ошибка верификации. Мнемосхема 1 не совпадает"},
        {"banner", 17, [](korda46t& d, std::wstring const& t) { d.mschs()[0][2].bitems()[1].text2 = t; },
         [](korda46t const& d) { return d.mschs()[0][2].bitems()[1].text2; },
         "Мнемосхемы: ошибка верификации. Мнемосхема 1 не совпадает"},
        {"output", 16, [](korda46t& d, std::wstring const& t) { d.outs()[0].set_posit(t); },
         [](korda46t const& d) { return d.outs()[0].posit(); },
         "Выходные каналы: ошибка верификации. Выход W01 не совпадает"},
        {"output on text", 6, [](korda46t& d, std::wstring const& t) { d.outs()[0].set_on_text(t); },
         [](korda46t const& d) { return d.outs()[0].on_text(); },
         "Выходные каналы: ошибка верификации. Выход W01 не совпадает"},
        {"input", 16, [](korda46t& d, std::wstring const& t) { d.inps()[0][1]->set_posit(t); },
         [](korda46t const& d) { return d.inps()[0][1]->posit(); },
         "Входные каналы: ошибка верификации. Вход I02 не совпадает"},
        {"input units", 6, [](korda46t& d, std::wstring const& t) { d.inps()[0][1]->set_meas(t); },
         [](korda46t const& d) { return d.inps()[0][1]->meas(); },
         "Входные каналы: ошибка верификации. Вход I02 не совпадает"},
        {"external channel", 16, [](korda46t& d, std::wstring const& t) { d.exts()[0].set_pos(t); },
         [](korda46t const& d) { return d.exts()[0].pos(); },
         "Внешние каналы: ошибка верификации. Внешний канал В01 не совпадает"},
        {"value list", 16,
         [](korda46t& d, std::wstring const& t) {
             // The list of values is taken as a copy, changed and set back as a whole, so the edit
             // goes through set_const.
             calc_const k = d.calcs()[2].c_const();
             k[1].title = t;
             d.calcs()[2].set_const(k);
         },
         [](korda46t const& d) { return d.calcs()[2].c_const()[1].title; },
         "Расчетные каналы: ошибка верификации. Расчетный канал Р3 не совпадает"},
    };
    for (auto const& c : cases) {
        // The sample has to be at least 22 characters long, the widest field of 17 plus 5. For a
        // width of 6 the first text is 11 characters and is cut by the field, and the second is 4
        // letters with 2 blanks, which fills it exactly.
        std::wstring const letters = L"Ёлка №1 «Север» — длинное имя поля";
        for (std::wstring const& text :
             {letters.substr(0, c.width + 5), letters.substr(0, c.width - 2) + L"  ", std::wstring(L"Знак ✓")}) {
            korda46t d = rich_config();
            c.set(d, text);
            memory_controller ctl;
            ctl.mod = d.mod().raw();
            d.write(ctl);
            EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error") << c.what;
            korda46t back;
            load_document(back, document(d));
            EXPECT_EQ(c.get(back), c.get(d)) << c.what << ": the document keeps the whole text";

            korda46t other = d;
            // The first six characters are replaced, so the difference lies inside even the
            // narrowest field; one at the end could be cut off and go unnoticed. substr(6) needs a
            // text of at least 6 characters, and the shortest ones used have exactly 6, giving an
            // empty rest.
            c.set(other, L"Другое" + text.substr(6));
            EXPECT_EQ(error_of([&] { other.verify(ctl); }), c.error) << c.what;
        }
    }
}

// A background counts as part of the element only where the button type and transparency let it be
// drawn. Comparison and verification must agree on this, or an edit could be dropped as no change,
// or a written controller reported as different.
TEST(korda46t, button_backgrounds_are_kept_where_the_controller_draws_them)
{
    using BT = msch_button_type_definition;
    using set_color = void (msch_element::*)(colorref);
    using get_color = colorref (msch_element::*)() const;
    // The pointers to members let each row choose which of the two colours is edited, the normal
    // or the pushed one, with the same steps run for both.
    struct {
        char const* what;
        BT::value_type button_type;
        bool transparent;
        set_color set;
        get_color get;
        bool kept;
    } const cases[] = {
        {"transparent tumbler, back", BT::tumbler, true, &msch_element::set_back, &msch_element::back, true},
        {"transparent tumbler, push back", BT::tumbler, true, &msch_element::set_push_back, &msch_element::push_back,
         true},
        {"opaque tumbler, back", BT::tumbler, false, &msch_element::set_back, &msch_element::back, true},
        {"opaque tumbler, push back", BT::tumbler, false, &msch_element::set_push_back, &msch_element::push_back, true},
        {"opaque button, push back", BT::button, false, &msch_element::set_push_back, &msch_element::push_back, true},
        // A transparent button or checkbox draws no face.
        {"transparent button, back", BT::button, true, &msch_element::set_back, &msch_element::back, false},
        {"transparent checkbox, push back", BT::checkbox, true, &msch_element::set_push_back, &msch_element::push_back,
         false},
    };
    for (auto const& c : cases) {
        korda46t d = rich_config();
        msch_element& e = d.mschs()[0][4];
        e.set_button_type(c.button_type);
        e.set_transparent(c.transparent);
        // The colour from before the edit is kept for the last check, where it is put back to get
        // a configuration that differs from the controller in this colour alone.
        colorref const was = (e.*c.get)();
        msch_element const before = e;
        (e.*c.set)(0xACACAC);
        // For a background that is not drawn the element must compare equal after the edit, so
        // such an edit does not mark the document as changed.
        EXPECT_EQ(!(e == before), c.kept) << c.what << ": the edit is a change";

        korda46t back;
        load_document(back, document(d));
        msch_element const& b = back.mschs()[0][4];
        EXPECT_EQ(b.transparent(), c.transparent) << c.what;
        // Nothing is demanded of a colour that is not drawn: the document may or may not bring it
        // back.
        if (c.kept) {
            EXPECT_EQ((b.*c.get)(), 0xACACACu) << c.what << ": the document keeps it";
        }

        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);
        EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error") << c.what;
        // The controller now holds the new colour and this copy the former one. Verification must
        // find the difference where the colour is drawn and pass where it is not.
        korda46t old = d;
        (old.mschs()[0][4].*c.set)(was);
        EXPECT_EQ(error_of([&] { old.verify(ctl); }),
                  c.kept ? "Мнемосхемы: ошибка верификации. Мнемосхема 1 не совпадает" : "no error")
            << c.what;
    }
}

TEST(korda46t, passwords_by_firmware)
{
    // The passwords move with the firmware by the same 16 bytes as the control records, from 64 to
    // 80.
    for (auto const& [ver, addr] : {std::pair{::korda46t::v1_3, 64u}, std::pair{::korda46t::v1_4, 80u}}) {
        korda46t d;
        modif m;
        m.set_ver(ver);
        d.set_mod(m);
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        ctl.set_dev(&d);
        device::passwords pw(3);
        std::wstring const texts[] = {L"12345678", L"00000000", L"98765432"};
        for (unsigned i = 0; i < 3; ++i)
            std::copy(texts[i].begin(), texts[i].end(), pw[i].begin());
        d.write_passwords(ctl, pw);
        // Three passwords of 8 digits make 24 digits, packed two to a byte into 12 bytes and sent
        // in one write. The complete log is compared, so the check of the modification must come
        // first and programming mode must be closed.
        EXPECT_EQ(ctl.log, (std::vector<std::string>{"read_mod", "prog on", "write " + std::to_string(addr) + " 12",
                                                     "prog off"}));
        // The first digit of a pair goes into the low half of the byte: "12" at the start gives
        // 0x21, and "32" at the end of the third password gives 0x23.
        EXPECT_EQ(ctl.mem[addr], 0x21);
        EXPECT_EQ(ctl.mem[addr + 11], 0x23);
        device::passwords back;
        d.read_passwords(ctl, back);
        EXPECT_EQ(back, pw);
    }
    korda46t d;
    memory_controller ctl;
    // Only the own board differs, 60 in place of 63. Passwords are not even read from a controller
    // of another modification, and the message is a general one, without the detail a refused
    // write gives.
    ctl.mod = {0x56, 2, 1, 0x46, 0, 60, 0, 0, 0, 0, 0};
    device::passwords pw(3);
    EXPECT_EQ(error_of([&] { d.read_passwords(ctl, pw); }),
              "КОРДА-46.Т-32Ex: ошибка извлечения конфигурации. Модификация: ошибка верификации. "
              "Несоответствие модификации");
    EXPECT_FALSE(ctl.wrote());
}

// A write and a passwords' write end with an error when the controller stays in programming mode.
TEST(korda46t, a_controller_left_in_programming_mode_fails_the_write)
{
    korda46t d;
    sim::stuck_in_programming ctl(d.mod().raw());
    ctl.set_dev(&d);
    EXPECT_EQ(error_of([&] { d.write(ctl); }),
              "КОРДА-46.Т-32Ex: ошибка загрузки конфигурации. Контроллер не вышел из режима программирования");
    // The command to leave programming mode was sent, as the last one in the log. The error
    // therefore comes from checking the controller's state afterwards and not from a step that was
    // left out.
    EXPECT_EQ(ctl.log.back(), "prog off");
    // A write of passwords ends through the same check and gives the same text as a write of the
    // configuration.
    EXPECT_EQ(error_of([&] { d.write_passwords(ctl, device::passwords(3)); }),
              "КОРДА-46.Т-32Ex: ошибка загрузки конфигурации. Контроллер не вышел из режима программирования");
}

TEST(korda46t, measurement_identification)
{
    korda46t d;
    memory_controller ctl;
    ctl.mod = d.mod().raw();
    std::wstring const text = d.metro_po(ctl);
    EXPECT_EQ(text, metro_text(FAMILY46_METRO_CRC));
    // The checksum is shown as eight upper-case hex digits with leading zeros, so 0xAB12 becomes
    // 0000AB12.
    EXPECT_EQ(metro_text(0xAB12), L"Название подпрограммы:\tmeasurement\nВерсия ПО:\t\t1.01\nCRC32:\t\t\t0000AB12");

    ctl.mod = {0x57, 2, 1, 0x46, 0, 63, 0, 0, 0, 0, 0};
    // A wrong sign in byte 0 has an exception type of its own, so a caller can tell a foreign
    // device from a korda46t with another modification.
    EXPECT_THROW(d.metro_po(ctl), modif::invalid_sign);
    ctl.mod = {0x56, 2, 1, 0x45, 0, 63, 0, 0, 0, 0, 0};
    // Here the message begins with the modification and not with the device's name, because the
    // text comes without the heading that write and read_passwords put in front.
    EXPECT_EQ(error_of([&] { d.metro_po(ctl); }), "Модификация: ошибка верификации. Версия ПО не совпадает");
    ctl.mod = {0x56, 2, 1, 0x46, 0, 63, 1, 0, 0, 0, 0};
    EXPECT_EQ(error_of([&] { d.metro_po(ctl); }),
              "Модификация: ошибка верификации. Конфигурация собственных входных плат не совпадает");
}

namespace {

// One validation record as the validator dialog lists it.
struct row {
    unit::validator::record::type_t type;
    int cause;
    std::wstring source, text;
    // The defaulted comparison covers all four fields, so a record with the right text but another
    // cause or severity is still a mismatch.
    bool operator==(row const&) const = default;
    // The test library prints rows through this operator when the lists differ; the wide strings
    // are turned into UTF-8 for that.
    friend std::ostream& operator<<(std::ostream& o, row const& r)
    {
        return o << int(r.type) << " " << r.cause << " " << platform::sys::wide_to_utf8(r.source) << ": "
                 << platform::sys::wide_to_utf8(r.text);
    }
};

} // namespace

TEST(korda46t, validation_collects_the_units_records_in_order)
{
    korda46t d = rich_config();
    // The edits below add faults to those the rich configuration already has, so some of the
    // expected records, such as the one for V01, have no matching line here.
    d.cmds()[5].set_enabled(true);
    d.cmds()[5].set_event_type(cmd_event_type_definition::screen);
    d.cmds()[5].set_detail_scr_type(cmd_detail_scr_definition::totrend);
    d.cmds()[5].set_ev_num(3);
    d.trends()[2].set_enabled(true);
    d.trends()[2].set_chan(0);
    // The value is the number of a trend counted from one, and the warning names trend 7 for it,
    // which is not enabled.
    d.trend_group()[1][0] = 7;
    // At the top the status element covers the cyclogram stage of the same scheme. An overlap is
    // reported once from each element's side, hence the two mirrored warnings at the end of the
    // list.
    d.mschs()[1][2].set_top(0);
    general g = d.gen();
    // Channel 56 is output W02, which also works under discrete regulation and is used by a banner
    // of scheme 1. One setting thus yields an error in the general settings and a warning in the
    // scheme.
    g.set_sound_chan(56);
    g.set_light_level(13);
    d.set_gen(g);
    unit::validator v(d);
    d.validate(v);

    using R = unit::validator::record;
    std::vector<row> got;
    for (auto const& r : v)
        got.push_back({r.type(), r.cause(), r.source()->name(), r.descr()});
    std::vector<row> const expected{
        {R::error, 0, L"Общие настройки", L"Значение яркости индикатора должно быть в диапазоне [0 .. 12]"},
        {R::error, 3, L"Общие настройки",
         L"Для канала Выход W02, дублирующего пьезоизлучатель, в поле \"Вид канала\" выбрано значение "
         L"\"Дискретное регулирование\""},
        {R::error, 15, L"Аналоговый выход V01",
         L"В поле \"Аналоговый канал\" должен быть задан активный аналоговый входной/внешний или расчетный канал"},
        {R::warning, 12, L"Команда с001", L"Выход W55 неактивен"},
        {R::warning, 9, L"Команда с006", L"В поле \"Номер экрана\" не задано значение"},
        {R::warning, 0, L"Расчетный канал Р3", L"Начальное значение отсутствует в списке значений"},
        {R::error, 1, L"Тренд 3", L"Канал Вход I01 не существует"},
        {R::warning, 1, L"Группа трендов 2", L"Тренд 7 неактивен"},
        {R::warning, 0, L"Стадия 2", L"Не заданы точки управления"},
        {R::warning, 0, L"Стадия 2", L"Запускающее событие не задано"},
        {R::warning, 0, L"Стадия 2", L"Останавливающее  событие не задано"},
        {R::warning, 3, L"Мнемосхема 1",
         L"У элемента Транспарант 3 Используется дискретный канал Выход W02, дублирующий пьезоизлучатель"},
        {R::warning, 0, L"Мнемосхема 2", L"Стадия циклограммы 1 и Состояние 3 пересекаются"},
        {R::warning, 0, L"Мнемосхема 2", L"Состояние 3 и Стадия циклограммы 1 пересекаются"},
    };
    // The lists are compared whole, so an extra record or a changed order fails as well as a
    // missing one. The order is that of the units and not of severity: errors and warnings are
    // mixed.
    EXPECT_EQ(got, expected);
    EXPECT_EQ(v.errors(), 4u);
    // The source must be the device's own unit and not a copy, as equal names could not show. The
    // positions checked, 0, 3, 4 and 11, are those of the rows expected above.
    EXPECT_EQ(v.begin()->source(), &d.gen());
    EXPECT_EQ(std::next(v.begin(), 3)->source(), &d.cmds()[0]);
    EXPECT_EQ(std::next(v.begin(), 4)->source(), &d.cmds()[5]);
    EXPECT_EQ(std::next(v.begin(), 11)->source(), &d.mschs()[0]);

    korda46t const plain;
    unit::validator clean(plain);
    plain.validate(clean);
    // Only errors are ruled out for the default configuration; warnings would not fail this check.
    EXPECT_EQ(clean.errors(), 0u);
}

TEST(korda46t, small_shared_checks)
{
    struct {
        // The two bounds may come in either order: 5 stays 5 between 1 and 9 as well as between 9
        // and 1, and 10 with bounds 7 and 3 becomes 7. Equal bounds leave a single possible
        // result, so 2 becomes 6.
        unsigned value, b1, b2, expected;
    } const cases[] = {{5, 1, 9, 5}, {5, 9, 1, 5}, {0, 3, 7, 3}, {10, 7, 3, 7}, {4, 4, 4, 4}, {2, 6, 6, 6}};
    for (auto const& c : cases)
        EXPECT_EQ(clamp_between(c.value, c.b1, c.b2), c.expected) << c.value << " " << c.b1 << " " << c.b2;
    EXPECT_TRUE((timestamp::time{8, 30, 0} == timestamp::time{8, 30, 0}));
    EXPECT_FALSE((timestamp::time{8, 30, 0} == timestamp::time{8, 30, 1}));
}

namespace {

// The first node of that name below `node`, depth first; null when there is none.
s11n::storage* find_node(s11n::storage& node, std::wstring const& name)
{
    for (auto& c : node) {
        if (c.name() == name)
            return &c;
        // The whole subtree of a child is searched before its next sibling. The result points into
        // the tree itself, so a value set through it changes the document that is loaded
        // afterwards.
        if (auto* found = find_node(c, name))
            return found;
    }
    return nullptr;
}

} // namespace

// A choice or a bit string that a document cannot hold names the element and its attribute in
// Russian, not the program's inner names.
TEST(korda46t, unreadable_choices_and_bit_strings_name_where_they_are)
{
    // Each row spoils the first element of that name in its section. The two bit strings fail in
    // different ways: one has seven characters with a letter among them, the other is too short
    // and contains a 2.
    struct {
        std::wstring branch, name, bad, kind;
    } const cases[] = {
        {L"inputs", L"type", L"термопара", L"должно быть одним из значений: "},
        {L"outputs", L"signal", L"pulse9", L"должно быть одним из значений: "},
        {L"commands", L"days", L"01x0000", L"должно быть строкой из знаков 0 и 1"},
        {L"commands", L"days", L"12", L"должно быть строкой из знаков 0 и 1"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(c.name + L"=" + c.bad));
        s11n::storage root(nullptr, L"ordik");
        rich_config().save(root);
        s11n::storage* node = find_node(root.get_child(c.branch), c.name);
        ASSERT_NE(node, nullptr);
        node->set_value(c.bad);
        std::string const text = error_of([&] { korda46t().load(root); });
        // The message must hold the full path of the element, the value as it stands in the
        // document and the reason, so that the user can find the place in the file.
        EXPECT_NE(text.find(platform::sys::wide_to_utf8(node->full_name() + L"=" + c.bad + L" " + c.kind)),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("ошибка открытия конфигурации"), std::string::npos) << text;
        // These fragments would show that the text of an inner exception or the name of a C++ type
        // had reached the user.
        for (char const* inner : {"struct", "bitset", "out_of_range", "::"})
            EXPECT_EQ(text.find(inner), std::string::npos) << text;
    }
}

} // namespace device_test
} // namespace k46_test

namespace k46_test {
namespace device_test {

// A unit of measure read from the controller keeps the letters its bytes hold, so that the
// document writes the controller the same bytes, also after it is saved and reopened.
TEST(korda46t, units_read_write_back_as_the_controller_held_them)
{
    struct {
        char const* what;
        std::function<void(korda46t&, std::wstring const&)> set;
    } const places[] = {
        {"input", [](korda46t& d, std::wstring const& t) { d.inps()[0][1]->set_meas(t); }},
        {"external channel", [](korda46t& d, std::wstring const& t) { d.exts()[0].set_meas(t); }},
    };
    // «°С», «кг/ч» and «АВ», Cyrillic, as a controller may hold them.
    bytes const held[] = {{0xB0, 0xD1, 0x20, 0x20, 0x20, 0x20},
                          {0xEA, 0xE3, 0x2F, 0xF7, 0x20, 0x20},
                          {0xC0, 0xC2, 0x20, 0x20, 0x20, 0x20}};
    // The marker is six characters long and so fills the field of the unit completely. It is plain
    // Latin, which has the same bytes in the controller's memory as in this string.
    std::string const marker = "QZQZQZ";
    for (auto const& p : places)
        for (bytes const& b : held) {
            korda46t d = rich_config();
            p.set(d, platform::sys::utf8_to_wide(marker));
            memory_controller ctl;
            ctl.mod = d.mod().raw();
            d.write(ctl);
            // The field is found by its contents, so the test needs no address for either place.
            // The marker must be written first, and the bytes under test then take its position.
            auto const at = std::search(ctl.mem.begin(), ctl.mem.end(), marker.begin(), marker.end());
            ASSERT_NE(at, ctl.mem.end()) << p.what;
            std::copy(b.begin(), b.end(), at);
            auto const offset = at - ctl.mem.begin();

            korda46t read;
            read.read(ctl);
            // The read must already agree with the controller it came from, before the document is
            // written anywhere else.
            EXPECT_EQ(error_of([&] { read.verify(ctl); }), "no error") << p.what;
            korda46t reopened;
            load_document(reopened, document(read));
            for (korda46t const* doc : {&read, &reopened}) {
                memory_controller again;
                // The fresh controller takes over the modification. Without it the write could be
                // refused, and the offset found above holds only for the same layout of memory.
                again.mod = ctl.mod;
                doc->write(again);
                EXPECT_TRUE(std::equal(b.begin(), b.end(), again.mem.begin() + offset))
                    << p.what << (doc == &read ? ", as read" : ", reopened");
            }
        }
}

} // namespace device_test
} // namespace k46_test

namespace k46_test {
namespace device_test {
namespace {

TEST(korda46t_calcs, a_channel_out_of_use_is_refused_what_its_record_cannot_hold_and_keeps_the_rest)
{
    // The shared check receives a freshly built device with default settings, so its outcome does
    // not depend on the rich configuration used by other tests.
    calc_out_of_use46::expect_out_of_use_refused_or_held(korda46t());
}

} // namespace
} // namespace device_test
} // namespace k46_test
