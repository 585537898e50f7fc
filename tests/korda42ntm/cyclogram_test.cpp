// КОРДА-42 cyclogram: the flags byte, stage records by firmware, targets in the units of the
// loop's variable, documents, verification and validation.
#include "helpers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace k42_test {
namespace cyclogram_test {

using ::kit::pack_float;
using ::kit::unpack_float;
using stage = cyclogram::stage;
using points_map = stage::points_map;

namespace {

std::string load_error_of(std::string const& stage_body)
{
    // The body becomes the first stage of a cyclogram document. The XML is parsed outside
    // error_of, so the returned text comes from load alone and a malformed body throws out of the
    // helper instead.
    cyclogram c(ntm);
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in("<ordik><cycle><stage>" + stage_body + "</stage></cycle></ordik>");
    s11n::xml::read(in, root);
    return error_of([&] { c.load(*root.begin()); });
}

} // namespace

TEST(cyclogram42, a_new_cyclogram_and_its_copies)
{
    cyclogram c(ntm);
    EXPECT_TRUE(c[0].is_enabled());
    EXPECT_TRUE(c[0].is_infinite());
    EXPECT_FALSE(c[1].is_enabled());
    EXPECT_EQ(c[0].name(), L"Стадия ОЖ");
    EXPECT_EQ(c[4].name(), L"Стадия 4");
    // The waiting stage must come out enabled and infinite from a copy and from an assignment,
    // even after a caller has tried to switch both off in the source.
    c[0].set_enabled(false);
    c[0].set_infinite(false);
    cyclogram const copy = c;
    EXPECT_TRUE(copy[0].is_enabled());
    EXPECT_TRUE(copy[0].is_infinite());
    cyclogram assigned(ntm);
    assigned = c;
    EXPECT_TRUE(assigned[0].is_enabled());
    EXPECT_EQ(assigned[3].num(), 3u);
}

TEST(cyclogram42, records)
{
    struct {
        char const* what;
        std::function<void(korda42ntm&)> change;
        unsigned stage;
        std::vector<std::pair<unsigned, unsigned>> bytes_at;
        bool reads_back_equal = true;
    } const cases[] = {
        {"the waiting stage", [](korda42ntm&) {}, 0, {{0, 0x01}, {1, 0}, {2, 0}}},
        {"ten steps of 3",
         [](korda42ntm& d) {
             stage& s = d.cycle()[1];
             // Byte 0 holds the enabled flag in bit 0 and the finite flag in bit 1, so an enabled
             // finite stage gives 0x03. The step count and step length follow in bytes 1 and 2.
             s.set_enabled(true), s.set_infinite(false), s.set_step_count(10), s.set_step_len(3);
         },
         1,
         {{0, 0x03}, {1, 10}, {2, 3}}},
        {"an endless stage keeps no steps",
         [](korda42ntm& d) { d.cycle()[2].set_step_count(7), d.cycle()[2].set_next(3); },
         2,
         {{0, 0x18}, {1, 0}, {2, 0}}},
        {"jumps",
         [](korda42ntm& d) {
             // A jump takes one byte, the condition less 30 in the low five bits and the target
             // above them: {33, 2} gives 3 | 64 = 67. Without a condition the whole byte is 0, so
             // target 3 of the first jump is lost, and the comparison overlooks that.
             stage::jumps_t j{};
             j[0] = {0, 3};
             j[1] = {33, 2};
             j[3] = {54, 4};
             d.cycle()[1].set_jumps(j);
         },
         1,
         {{3, 0}, {4, 3 | 2 << 5}, {5, 0}, {6, 24 | 4 << 5}}},
        {"points of a map",
         [](korda42ntm& d) {
             // Maps follow the seven bytes of flags, steps and jumps, twelve bytes each, so map 2
             // starts at 7 + 2 * 12 = 31 and its four point steps lie at 39 to 42. Point 1 is
             // active at step 0, which the record cannot tell from an inactive point, and function
             // 12 is not written for an output, so this map does not read back equal.
             points_map& m = d.cycle()[1].maps()[2];
             m.set_chan(31);
             m[0] = {cycle_point_definition::include, 2, true};
             m[1] = {cycle_point_definition::include, 0, true};
             m[3] = {cycle_point_definition::exclude, 9, true};
             m.set_mode(reg_mode_definition::hand);
             m.set_has_target(true);
             m.set_func(12);
         },
         1,
         {{31, 31}, {32, 0x03}, {33, 0x0A}, {34, 0}, {35, 0}, {39, 2}, {40, 0}, {41, 0}, {42, 9}},
         false},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        c.change(d);
        memory_controller ctl;
        // Starting from all ones shows that the write changes just its own bits of the shared
        // flags byte: 0xFF with bits 0 and 2 cleared is 0xFA. That is why the log has a read of
        // 728 before the write.
        ctl.mem[728] = 0xFF;
        ctl.set_dev(&d);
        d.cycle().write(ctl);
        // All five stages go out in one block, 5 * 67 = 335 bytes, whichever stage was changed.
        EXPECT_EQ(ctl.log, (std::vector<std::string>{"read 728 1", "write 728 1", "write 3582 335"})) << c.what;
        EXPECT_EQ(ctl.mem[728], 0xFA) << "flags of a disabled cyclogram without archive";
        bytes const rec = mem(ctl, 3582 + 67 * c.stage, 67);
        for (auto [at, value] : c.bytes_at)
            EXPECT_EQ(rec[at], value) << c.what << " at " << at;
        // The controller still has the device set, so the reading cyclogram can be a separate
        // object and take the loops and scales from there.
        cyclogram back(ntm);
        back.read(ctl);
        EXPECT_EQ(back == d.cycle(), c.reads_back_equal) << c.what;
    }
}

TEST(cyclogram42, flags_and_firmware)
{
    for (version const& v : {::korda42ntm::v1_0, ::korda42ntm::v1_2}) {
        korda42ntm d = with_version(v);
        d.cycle().set_enabled(true);
        d.cycle().set_arch(true);
        memory_controller ctl;
        // Bit 1 belongs to neither flag of the cyclogram and must survive: 0x02 with bits 0 and 2
        // added gives 0x07.
        ctl.mem[728] = 0x02;
        ctl.set_dev(&d);
        d.cycle().write(ctl);
        // The stage block lies 36 bytes lower in firmware 1.0. Writing and reading must pick the
        // same address, or the stages would land on other data.
        unsigned const at = v == ::korda42ntm::v1_0 ? 3546 : 3582;
        EXPECT_EQ(ctl.log.back(), "write " + std::to_string(at) + " 335") << v.str();
        EXPECT_EQ(ctl.mem[728], 0x07);
        // Clearing the log makes sure that the last entry checked below comes from the read.
        ctl.log.clear();
        cyclogram back(ntm);
        back.read(ctl);
        EXPECT_EQ(ctl.log.back(), "read " + std::to_string(at) + " 335");
        EXPECT_TRUE(back.is_enabled());
        EXPECT_TRUE(back.is_arch());
    }
}

TEST(cyclogram42, targets_in_the_units_of_the_variable)
{
    struct {
        char const* what;
        float low, high;
        reg_mode mode;
        // In automatic mode the percentage becomes a value on the variable's scale: low + (high -
        // low) * target / 100, so 25 on 0..400 is written as 100. The target is first rounded to
        // three decimals: 12.346 on -50..150 gives -50 + 24.692 = -25.308. An empty scale writes
        // its low end and reads 0, since there is no span to divide by.
        float target, written, read;
    } const cases[] = {
        {"auto mode on 0..400", 0, 400, reg_mode_definition::automatic, 25, 100, 25},
        {"auto mode on -50..150", -50, 150, reg_mode_definition::automatic, 12.3456f, -25.308f, 12.346f},
        {"manual mode keeps percent", 0, 400, reg_mode_definition::hand, 25, 25, 25},
        {"an empty scale reads 0", 10, 10, reg_mode_definition::automatic, 25, 10, 0},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        auto& in = static_cast<analog_input&>(d.inps()[0][2]);
        in.set_sc(::korda42ntm::scale(c.low, c.high));
        // Stored channel references are one-based, with 0 for none: 3 is the input at index 2 set
        // up above, and 51 below is the second loop, whose zero-based number is 50.
        d.regs()[1].set_chan(3);
        points_map& m = d.cycle()[1].maps()[0];
        m.set_chan(51);
        m.set_mode(c.mode);
        m.set_target(c.target);
        byte_t rec[points_map::RECORD_SIZE];
        m.pack(rec, d);
        EXPECT_FLOAT_EQ(unpack_float(rec + 4), c.written) << c.what;
        EXPECT_EQ(rec[3], 0) << c.what;
        points_map back;
        // A stale function is put in first, so the check below proves that unpacking overwrites it
        // and does not merely leave a fresh map at 0.
        back.set_func(5);
        back.unpack(rec, d);
        EXPECT_NEAR(back.target(), c.read, 1e-4) << c.what;
        EXPECT_EQ(back.func(), 0u) << c.what;
    }

    korda42ntm d;
    // The cyclogram task is what lets the mode below use a function. Byte 3 then holds the
    // function's channel and the target is written as 0, although the map itself still has 40.
    d.regs()[0].set_task(regulator_task_definition::cycle);
    points_map m;
    m.set_chan(50);
    m.set_mode(reg_mode_definition::casc_prog);
    m.set_func(26);
    m.set_target(40.f);
    byte_t rec[points_map::RECORD_SIZE];
    m.pack(rec, d);
    EXPECT_EQ(rec[3], 26) << "a programmed cascade takes its set point from a channel";
    EXPECT_EQ(unpack_float(rec + 4), 0.f);
    points_map back;
    back.unpack(rec, d);
    EXPECT_EQ(back.func(), 26u);
    EXPECT_EQ(float(back.target()), 0.f);

    // The same map is moved to an output with function 26 still set. Packing has to leave it out,
    // and unpacking has to clear the 26 read into the other map before.
    m.set_chan(31);
    m.pack(rec, d);
    EXPECT_EQ(rec[3], 0) << "an output map keeps no function";
    back.unpack(rec, d);
    EXPECT_EQ(back.func(), 0u);
}

// Stage 1, the waiting stage, is enabled and infinite in every cyclogram this program keeps: a
// controller's record of it with bit 0 clear or bit 1 set is named by the read and taken as such,
// and the write gives the controller 01 00 00.
TEST(cyclogram42, a_read_names_a_first_stage_held_off_or_finite)
{
    std::wstring const always = L", а первая стадия всегда включена и бесконечна: она записывается такой";
    struct {
        unsigned char flags, steps, step_len;
        std::vector<std::wstring> notes; // after the stage's name
    } const cases[] = {
        {0x01, 0, 0, {}},
        {0x00, 0, 0, {L" в контроллере выключена" + always}},
        {0x03, 5, 10, {L" в контроллере конечна" + always}},
        {0x02, 1, 1, {L" в контроллере выключена и конечна" + always}},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        memory_controller ctl;
        ctl.set_dev(&d);
        // A regular write first gives the controller a complete block; the three bytes of the
        // waiting stage are then overwritten to stand for what a controller might hold.
        d.cycle().write(ctl);
        ctl.mem[3582] = c.flags;
        ctl.mem[3582 + 1] = c.steps;
        ctl.mem[3582 + 2] = c.step_len;
        korda42ntm back;
        // The notes are expected from this read, so the controller is switched to the receiving
        // device before it.
        ctl.set_dev(&back);
        back.cycle().read(ctl);
        std::vector<std::wstring> notes;
        for (auto const& n : c.notes)
            notes.push_back(d.cycle()[0].name() + n);
        EXPECT_EQ(ctl.read_notes(), notes) << int(c.flags);
        EXPECT_TRUE(back.cycle()[0].is_enabled()) << int(c.flags);
        EXPECT_TRUE(back.cycle()[0].is_infinite()) << int(c.flags);
        // The steps 5 and 10 held in the finite record make no difference here, because the stage
        // was taken as infinite.
        EXPECT_EQ(back.cycle(), d.cycle()) << int(c.flags);
        // A second controller is used so that the bytes checked come from this write and not from
        // the edited memory.
        memory_controller again;
        again.set_dev(&back);
        back.cycle().write(again);
        EXPECT_EQ(mem(again, 3582, 3), (bytes{0x01, 0, 0})) << int(c.flags);
    }
}

// A file an earlier version saved with the waiting stage off or finite opens with the stage
// enabled and infinite, as a read takes it, keeps its jumps and maps, warns, and writes 01 00 00.
TEST(cyclogram42, a_file_with_the_waiting_stage_held_off_or_finite)
{
    korda42ntm d;
    stage& first = d.cycle()[0];
    stage::jumps_t j{};
    // Conditions are one-based as well: 33 is output W03 and 31 in the map is W01. Both outputs
    // are made discrete and target stage 2 is enabled below, so that the unedited document
    // validates without records and a later warning can come from the edit alone.
    j[1] = {33, 2};
    first.set_jumps(j);
    first.maps()[0].set_chan(31);
    first.maps()[0][1] = {cycle_point_definition::include, 4, true};
    d.cycle()[2].set_enabled(true);
    d.outs()[0][0].set_type(out_type_definition::discrete);
    d.outs()[0][2].set_type(out_type_definition::discrete);
    ASSERT_EQ(records(d), std::vector<std::string>{});
    memory_controller original;
    original.set_dev(&d);
    d.cycle().write(original);
    bytes const record = mem(original, 3582, 67);
    // This pins the jump at index 1, in byte 4: (33 - 30) | 2 << 5 = 67. Comparing with the whole
    // record later then proves that the jump was kept.
    ASSERT_EQ(record[3 + 1], (33 - 30) | 2 << 5);

    std::string const text = document(d);
    std::string const stored = "<stage enabled=\"1\" infinite=\"1\"";
    ASSERT_NE(text.find(stored), std::string::npos) << text;
    std::string const always =
        "0 0 Стадия ОЖ в файле %s, а первая стадия всегда включена и бесконечна: она "
        "записывается такой";
    struct {
        char const *enabled, *infinite, *held;
    } const cases[] = {
        {"0", "1", "выключена"},
        {"1", "0", "конечна"},
        {"0", "0", "выключена и конечна"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.held);
        std::string edited = text;
        // Stage 2 is enabled and infinite too, so the same text occurs again further on; find
        // takes the first match, which is the waiting stage.
        edited.replace(edited.find(stored), stored.size(),
                       std::string("<stage enabled=\"") + c.enabled + "\" infinite=\"" + c.infinite + "\"");
        korda42ntm back;
        load_document(back, edited);
        EXPECT_TRUE(back.cycle()[0].is_enabled());
        EXPECT_TRUE(back.cycle()[0].is_infinite());
        EXPECT_EQ(back.cycle(), d.cycle()) << "the jumps and maps stay";
        EXPECT_EQ(records(back), std::vector<std::string>{(boost::format(always) % c.held).str()});
        memory_controller ctl;
        ctl.set_dev(&back);
        back.cycle().write(ctl);
        EXPECT_EQ(mem(ctl, 3582, 67), record);
        EXPECT_EQ(mem(ctl, 3582, 3), (bytes{0x01, 0, 0}));
        // The warning must not come back after one save: the document written from the corrected
        // device already has the stage enabled and infinite.
        korda42ntm saved;
        load_document(saved, document(back));
        EXPECT_EQ(records(saved), std::vector<std::string>{}) << "saved as it is written";
    }
}

TEST(cyclogram42, stage_numbers_outside_the_five_stages)
{
    korda42ntm d;
    stage& s = d.cycle()[1];
    s.set_enabled(true);
    s.set_infinite(false);
    // The model accepts a stage number that does not exist, and validation reports it as a
    // disabled stage. Limiting to the last stage happens on the way in from a controller or a
    // file.
    s.set_next(6);
    stage::jumps_t j{};
    j[0] = {31, 9};
    s.set_jumps(j);
    d.cycle().set_enabled(true);
    d.outs()[0][0].set_type(out_type_definition::discrete);
    EXPECT_THAT(records(d), testing::IsSupersetOf({"1 1 Переход на следующую стадию: Стадия 6 отключена",
                                                   "1 6 Переход 1: Стадия 9 отключена"}));

    memory_controller ctl;
    ctl.set_dev(&d);
    d.cycle().write(ctl);
    cyclogram back(ntm);
    // A stage number has three bits in the record, so it can hold 5 to 7 although the last stage
    // is 4. Setting all three bits gives 7 for the next stage and for the first jump, and the read
    // must bring both down to 4.
    ctl.mem[3582 + 67] |= 7 << 3;
    ctl.mem[3582 + 67 + 3] |= 7 << 5;
    back.read(ctl);
    EXPECT_EQ(back[1].next(), 4u);
    EXPECT_EQ(back[1].jumps()[0].stage, 4u);

    cyclogram loaded(ntm);
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in(
        "<ordik><cycle><stage next='7'><jumps><jump cause='31' stage='12'/></jumps><maps/></stage></cycle></ordik>");
    s11n::xml::read(in, root);
    loaded.load(*root.begin());
    // A file can hold any number, not just three bits' worth: 7 and 12 both become 4.
    EXPECT_EQ(loaded[0].next(), 4u);
    EXPECT_EQ(loaded[0].jumps()[0].stage, 4u);
}

TEST(cyclogram42, documents)
{
    korda42ntm d;
    cyclogram& c = d.cycle();
    c.set_enabled(true);
    stage& s = c[2];
    s.set_enabled(true);
    s.set_infinite(false);
    s.set_step_count(20);
    s.set_next(1);
    points_map& m = s.maps()[4];
    m.set_chan(52);
    m.set_mode(reg_mode_definition::casc_prog);
    m.set_has_target(true);
    m.set_target(33.3333f);
    m[2] = {cycle_point_definition::include, 5, true};
    std::string const text = document(d);
    // The document keeps a target to three decimals, so 33.3333 is saved as 33.333. The loaded
    // cyclogram still equals the first one, and saving it again gives the same text.
    EXPECT_THAT(text, testing::HasSubstr("mode=\"casc_prog\" has_target=\"1\" target=\"33.333\""));
    korda42ntm back;
    load_document(back, text);
    EXPECT_EQ(document(back), text);
    EXPECT_EQ(back.cycle(), c);

    // Both lists are required even when empty, and the error names the one that is absent.
    EXPECT_THAT(load_error_of("<jumps/>"), testing::HasSubstr("maps"));
    EXPECT_THAT(load_error_of("<maps/>"), testing::HasSubstr("jumps"));
    EXPECT_EQ(load_error_of("<jumps/><maps/>"), "no error") << "a stage without next follows the waiting stage";
    // Saved documents hold the mode as an attribute, here it is a child element; the error quoting
    // the odd word shows that this form is read too.
    EXPECT_THAT(load_error_of("<jumps/><maps><map><mode>odd</mode></map></maps>"), testing::HasSubstr("odd"));
}

TEST(cyclogram42, verification)
{
    struct {
        char const* what;
        std::function<void(cyclogram&)> change;
        std::string error;
    } const cases[] = {
        {"nothing", [](cyclogram&) {}, "no error"},
        {"the target of a jump without cause",
         [](cyclogram& c) {
             // The record of a jump without a condition is 0 whatever its target, so changing the
             // target cannot make the verification fail.
             stage::jumps_t j{};
             j[2] = {0, 3};
             c[1].set_jumps(j);
         },
         "no error"},
        {"an inactive point", [](cyclogram& c) { c[1].maps()[0][1].step = 8; }, "no error"},
        {"archive", [](cyclogram& c) { c.set_arch(true); }, "Циклограмма: ошибка верификации. Настройки не совпадают"},
        {"steps of stage 3", [](cyclogram& c) { c[3].set_step_len(2); },
         "Циклограмма: ошибка верификации. Стадия 3 не совпадает"},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        // The steps of an infinite stage are written as 0, so stage 3 has to be finite for a
        // changed step length to be noticed.
        d.cycle()[3].set_infinite(false);
        d.cycle()[1].maps()[0].set_chan(31);
        memory_controller ctl;
        ctl.set_dev(&d);
        d.cycle().write(ctl);
        // The change comes after the write, so the controller holds the state before it.
        // Verification passes where the change does not reach the record and otherwise names the
        // settings or the stage that differs.
        c.change(d.cycle());
        EXPECT_EQ(error_of([&] { d.cycle().verify(ctl); }), c.error) << c.what;
    }
}

// A loop map writes either its function or its target, as its loop's task and its mode have it;
// each verifies as written, and a function or a target changed after it is a change of the
// document that a controller holding the record before fails where the record holds it.
TEST(cyclogram42, a_loop_map_verifies_as_its_record_holds_it)
{
    using T = regulator_task_definition;
    using M = reg_mode_definition;
    using S = schema_type_definition;
    // The edits move the function from 7 to 8 and the target from 40 to 50, both different from
    // what was written. The held column tells whether the record contains that value, and so
    // whether verification must notice.
    auto const func = [](points_map& m) { m.set_func(8); };
    auto const target = [](points_map& m) { m.set_target(50.f); };
    struct {
        char const* what;
        S::value_type schema;
        T::value_type task;
        M::value_type mode;
        bool has_target;
        std::function<void(points_map&)> edit;
        bool held;
    } const rows[] = {
        {"a cascade's function, its value's flag left set", S::simple, T::cycle, M::casc_prog, true, func, true},
        {"a cascade's value left, not written", S::simple, T::cycle, M::casc_prog, true, target, false},
        {"a function left on an automatic map", S::simple, T::manual, M::automatic, false, func, false},
        {"an automatic map's value", S::simple, T::manual, M::automatic, true, target, true},
        {"a function left in a cascade of a function task", S::simple, T::function, M::casc_prog, false, func, false},
        {"a cascade loop's value on the cyclogram", S::cascad, T::cycle, M::casc_prog, true, target, true},
        {"a function left on a cascade loop", S::cascad, T::cycle, M::casc_prog, true, func, false},
    };
    for (auto const& r : rows) {
        // The record depends on the schema and task of the loop as well as on the map's mode. In
        // these rows the function is held just for a simple loop on the cyclogram task in the
        // programmed cascade mode.
        korda42ntm d = with_loop();
        d.regs()[0].set_schema(r.schema);
        d.regs()[0].set_task(r.task);
        points_map& m = d.cycle()[1].maps()[0];
        m.set_chan(50);
        m.set_mode(r.mode);
        m.set_has_target(r.has_target);
        m.set_func(7);
        m.set_target(40.f);
        memory_controller ctl;
        ctl.set_dev(&d);
        d.cycle().write(ctl);
        EXPECT_EQ(error_of([&] { d.cycle().verify(ctl); }), "no error") << r.what;
        // Editing a copy leaves the device as it was when written, and the comparison below can
        // tell the two apart. That comparison sees the edit in every row, while verification sees
        // it just where the record does.
        cyclogram edited = d.cycle();
        r.edit(edited[1].maps()[0]);
        EXPECT_FALSE(edited == d.cycle()) << r.what;
        EXPECT_EQ(error_of([&] { edited.verify(ctl); }),
                  r.held ? "Циклограмма: ошибка верификации. Стадия 1 не совпадает" : "no error")
            << r.what;
    }
}

TEST(cyclogram42, validation)
{
    using f = std::function<void(korda42ntm&)>;
    // The second number of a record leads to a field of the stage: 1 is the next stage, 2 plus the
    // index a jump's condition, 6 plus the index its target, 10 plus the index a map's channel, 15
    // plus the index a loop's value, and 20 and 21 the step count and length.
    struct {
        char const* what;
        f change;
        std::vector<std::string> records;
    } const cases[] = {
        {"a disabled cyclogram", [](korda42ntm& d) { d.cycle().set_enabled(false); }, {}},
        {"a complete stage", [](korda42ntm&) {}, {}},
        {"a disabled next stage",
         [](korda42ntm& d) { d.cycle()[1].set_next(2); },
         {"1 1 Переход на следующую стадию: Стадия 2 отключена"}},
        {"a jump",
         [](korda42ntm& d) {
             // The jump at index 1 gives two records, a warning for its disabled output and an
             // error for its disabled target. The jump at index 2 has no condition, so its
             // disabled target 4 is not reported.
             stage::jumps_t j{};
             j[1] = {31, 3};
             j[2] = {0, 4};
             d.cycle()[1].set_jumps(j);
         },
         {"0 3 Выход W01 отключен", "1 7 Переход 2: Стадия 3 отключена"}},
        // The record keeps a condition less the first output's channel in five bits.
        {"a jump on an input",
         [](korda42ntm& d) {
             // Less 30, the conditions 31 to 61 become 1 to 31, which fills five bits and leaves 0
             // for none; input 5 would fall below that. The target is disabled too, but a
             // condition out of range is the one record given.
             stage::jumps_t j{};
             j[1] = {5, 3};
             d.cycle()[1].set_jumps(j);
         },
         {"1 3 Значение поля \"Условие\" (5) должно быть в диапазоне [31 .. 61]"}},
        {"a pulse-width output",
         [](korda42ntm& d) {
             d.outs()[0][1].set_type(out_type_definition::pwm);
             d.cycle()[1].maps()[1].set_chan(32);
         },
         {"1 11 Параметр 2: Выход W02 не может быть ШИМ"}},
        {"a loop target out of range",
         [](korda42ntm& d) {
             points_map& m = d.cycle()[1].maps()[0];
             m.set_mode(reg_mode_definition::automatic), m.set_has_target(true), m.set_target(100.5f);
         },
         {"1 15 Стадия Стадия 1: параметр 1: значение регулятора должно быть в диапазоне [0 .. 100]"}},
        {"the function of a programmed cascade",
         [](korda42ntm& d) {
             // Function 7 is checked as a channel reference because the task and the mode make the
             // map use it. The record leads to the map's channel, 10 plus index 0.
             d.regs()[0].set_task(regulator_task_definition::cycle);
             points_map& m = d.cycle()[1].maps()[0];
             m.set_mode(reg_mode_definition::casc_prog), m.set_func(7);
         },
         {"1 10 Вход 07 не существует"}},
        {"a point after the last step",
         [](korda42ntm& d) {
             // The stage has five steps: the point at step 5 set up below is still allowed, and
             // step 6 is the first one past the end. This is a warning, not an error.
             d.cycle()[1].maps()[1][3] = {{}, 6, true};
         },
         {"0 11 Циклограмма: Стадия 1: Параметр 2: Точка 4: Номер шага превышает максимальное количество шагов "
          "стадии"}},
        // The record keeps one byte of each, and 0 reads back as 1.
        {"no steps",
         [](korda42ntm& d) { d.cycle()[1].set_step_count(0); },
         {"1 20 Количество шагов должно быть в диапазоне [1 .. 255]",
          "0 11 Циклограмма: Стадия 1: Параметр 2: Точка 1: Номер шага превышает максимальное количество шагов "
          "стадии"}},
        // An active point's step is one byte, where 0 is an inactive point.
        {"an active point at step 0",
         [](korda42ntm& d) {
             d.cycle()[1].maps()[1][2] = {{}, 0, true};
         },
         {"1 11 Циклограмма: Стадия 1: Параметр 2: Точка 3: Номер шага должен быть в диапазоне [1 .. 255]"}},
        {"an active point past a byte",
         [](korda42ntm& d) {
             // Step 256 breaks two rules at once, the byte range as an error and the stage's five
             // steps as a warning, and both are reported.
             d.cycle()[1].maps()[1][2] = {{}, 256, true};
         },
         {"1 11 Циклограмма: Стадия 1: Параметр 2: Точка 3: Номер шага должен быть в диапазоне [1 .. 255]",
          "0 11 Циклограмма: Стадия 1: Параметр 2: Точка 3: Номер шага превышает максимальное количество шагов "
          "стадии"}},
        {"an inactive point at step 0",
         [](korda42ntm& d) {
             // The step 0 that is an error above is accepted here, because the point is switched
             // off.
             d.cycle()[1].maps()[1][2] = {{}, 0, false};
         },
         {}},
        {"steps of no length",
         [](korda42ntm& d) { d.cycle()[1].set_step_len(0); },
         {"1 21 Длительность шага должна быть в диапазоне [1 .. 255]"}},
        {"more steps than a byte",
         [](korda42ntm& d) { d.cycle()[1].set_step_count(256); },
         {"1 20 Количество шагов должно быть в диапазоне [1 .. 255]"}},
        // Out of use, a stage is written all the same.
        {"a disabled stage past its bytes",
         [](korda42ntm& d) {
             d.cycle()[1].set_enabled(false);
             d.cycle()[1].set_step_count(256);
             d.cycle()[1].maps()[1][2] = {{}, 0, true};
         },
         {"1 20 Количество шагов должно быть в диапазоне [1 .. 255]",
          "1 11 Циклограмма: Стадия 1: Параметр 2: Точка 3: Номер шага должен быть в диапазоне [1 .. 255]"}},
        {"a jump on an input in a disabled cyclogram",
         [](korda42ntm& d) {
             // Switching the cyclogram off silences the check for the disabled target stage, but
             // not the check that the condition fits its record.
             d.cycle().set_enabled(false);
             stage::jumps_t j{};
             j[1] = {5, 3};
             d.cycle()[1].set_jumps(j);
         },
         {"1 3 Значение поля \"Условие\" (5) должно быть в диапазоне [31 .. 61]"}},
        {"an infinite stage keeps none",
         [](korda42ntm& d) {
             d.cycle()[1].set_infinite(true);
             // With the stage infinite, zero steps are no fault, and the point at step 5 is not
             // measured against the count of 0 either.
             d.cycle()[1].set_step_count(0);
             d.cycle()[1].set_step_len(0);
         },
         {}},
    };
    for (auto const& c : cases) {
        // The base is a valid stage of five steps with map 0 on the first loop (50) and map 1 on
        // the first network channel (55). Each case changes it afterwards, so the records expected
        // are due to that change.
        korda42ntm d = with_loop();
        cyclogram& cy = d.cycle();
        cy.set_enabled(true);
        stage& s = cy[1];
        s.set_enabled(true);
        s.set_infinite(false);
        s.set_step_count(5);
        s.maps()[0].set_chan(50);
        s.maps()[1].set_chan(55);
        s.maps()[1][0] = {cycle_point_definition::include, 5, true};
        c.change(d);
        EXPECT_EQ(records(d), c.records) << c.what;
    }
}

TEST(cyclogram42, a_write_reinitialises_a_changed_cyclogram)
{
    korda42ntm d;
    memory_controller ctl;
    ctl.mod = d.raw_mod();
    d.write(ctl);
    // The first write fills the controller. With the log emptied, the second write of an unchanged
    // device shows that no reinitialisation is asked for when the stages are the same.
    ctl.log.clear();
    d.write(ctl);
    EXPECT_THAT(ctl.log, testing::Not(testing::Contains("reinit_cyclo")));
    d.cycle()[2].set_enabled(true);
    // The log is not cleared again: the second write left no reinitialisation entry in it, so one
    // found now must come from this write.
    d.write(ctl);
    EXPECT_THAT(ctl.log, testing::Contains("reinit_cyclo"));
}

} // namespace cyclogram_test
} // namespace k42_test
