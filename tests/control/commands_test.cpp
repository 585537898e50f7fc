/*
 * Checks the controller's list of 200 commands: the 44-byte record of each, equality,
 * verification, storage and validation. An exchange joins a device d to a memory m; write packs
 * d.cmds_ into m, while read and verify unpack the records from it. Which bytes a command fills
 * depends on its event, action and cause, and equality likewise compares just the fields in use.
 * Whether a cause is discrete is not in the record, so that flag must be known before a record is
 * interpreted. Validation looks at one command together with the rest of its device.
 */
#include "korda46t/profile.hpp"
#include "fixture.hpp"

#include "common/s11n/storage.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace commands_test {

using namespace fixture;
using type = unit::validator::record::type_t;

TEST(command_record, new_configuration_writes_blank_names_channel_one_and_all_days)
{
    exchange x;
    x.d.cmds_.write(x.m);
    ASSERT_EQ(x.m.writes.size(), 1u);
    // The whole list goes out in a single write: 200 records of 44 bytes are 8800 bytes.
    EXPECT_EQ(x.m.writes[0], (std::pair<unsigned, unsigned>{32696, 8800}));
    // A blank record has 16 spaces for the name, cause channel 1 in byte 32 and seven day bits in
    // byte 41; the remaining bytes are 0.
    std::vector<unsigned char> expected(44, 0);
    std::fill(expected.begin(), expected.begin() + 16, 0x20);
    expected[32] = 1;
    expected[41] = 0x7F;
    for (unsigned i = 0; i < 200; ++i)
        ASSERT_EQ(x.m.bytes(32696 + 44 * i, 44), expected) << i;
}

TEST(command_record, address_follows_the_firmware)
{
    // The address moves between v1_3 and v1_4, so the versions on both sides of the step are
    // covered along with the neighbouring ones.
    struct {
        modif::version ver;
        unsigned addr;
    } const cases[] = {
        {::korda46t::v1_0, 32680},
        {::korda46t::v1_3, 32680},
        {::korda46t::v1_4, 32696},
        {::korda46t::v1_5, 32696},
    };
    for (auto const& c : cases) {
        exchange x;
        // The version has to be in place before write, which derives the start address from it.
        x.d.ver = c.ver;
        x.d.cmds_.write(x.m);
        EXPECT_EQ(x.m.writes.at(0).first, c.addr) << c.ver.str().size();
    }
}

TEST(command_record, fields_by_event)
{
    using cont = cmd_detail_cont_definition;
    struct field {
        unsigned offset;
        unsigned value;
    };
    // set configures a new command and bytes lists the offsets to compare; offsets not listed are
    // not checked.
    struct row {
        char const* what;
        void (*set)(command&);
        std::vector<field> bytes;
    };
    row const rows[] = {
        {"regulator coefficient from a channel",
         [](command& c) {
             // A regulator event (5 in byte 20) carries its source channel in bytes 24 and 25. An
             // input event has the set point in byte 24 and moves the channel to 26 and 27.
             c.set_event_type(cmd_event_type_definition::cont);
             c.set_detail_cont_type(cont::set_coeff);
             c.set_cont_coeff_type(cmd_cont_coeff_definition::ti_);
             c.set_value_source(cmd_value_source_definition::chan);
             c.set_value_chan(130);
         },
         {{20, 5}, {21, 7}, {22, 0x48}, {23, 0}, {24, 130}, {25, 0}}},
        {"regulator group",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             c.set_detail_cont_type(cont::set_group);
             // The group number goes to byte 24, where the coefficient action above puts its
             // channel; the action decides which of them is written.
             c.set_cgroup(1);
             c.set_cont_loop_type(cmd_cont_loop_definition::ext_loop);
             c.set_cont_mode_type(cmd_cont_mode_definition::mode_k_p);
         },
         {{21, 6}, {22, 0x82}, {24, 1}}},
        {"programme setter",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             c.set_detail_cont_type(cont::set_ptask);
             // 300 is 0x12C, stored low byte first as 0x2C and 1.
             c.set_ev_num(300);
         },
         {{21, 5}, {24, 0x2C}, {25, 1}}},
        {"input set point value",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::input);
             c.set_detail_inp_type(cmd_detail_inp_definition::limval);
             c.set_ev_num(31);
             c.set_inp_lim(limit_definition::HS);
             c.set_value_source(cmd_value_source_definition::chan);
             c.set_value_chan(0x1234);
             // 1.0f is 0x3F800000, so bytes 16 to 19 hold 0, 0, 0x80, 0x3F. The constant is
             // written even though the source is a channel.
             c.set_ev_value(1.0f);
         },
         {{16, 0},
          {17, 0},
          {18, 0x80},
          {19, 0x3F},
          {20, 1},
          {21, 4},
          {22, 31},
          {24, 7},
          {25, 1},
          {26, 0x34},
          {27, 0x12}}},
        {"output event leaves the value out",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::output);
             c.set_detail_out_type(cmd_detail_out_definition::invert);
             c.set_ev_num(60);
             // The value and the channel set here must not reach the record: the bytes they would
             // occupy are expected to stay 0.
             c.set_ev_value(5.f);
             c.set_value_chan(9);
         },
         {{16, 0}, {19, 0}, {20, 2}, {21, 2}, {22, 60}, {26, 0}}},
        {"timed start on Monday and Sunday",
         [](command& c) {
             c.set_timed(true);
             c.set_start({7, 5, 0});
             // 0x41 sets bits 0 and 6, Monday and Sunday. Byte 41 becomes 0xC1 because a flag
             // shares it with the days; the remaining flags set here make up the 7 in byte 42.
             c.set_days(std::bitset<7>(0x41));
             c.set_next_cmd(17);
             c.set_enabled(true);
             c.set_startup(true);
             c.set_event_arch(true);
         },
         {{37, 17}, {38, 7}, {39, 5}, {40, 0}, {41, 0xC1}, {42, 7}}},
        {"delay in tenths, rounded half up", [](command& c) { c.set_delay(1.25f); }, {{30, 13}, {31, 0}}},
        {"small delay truncates to nothing", [](command& c) { c.set_delay(0.04f); }, {{30, 0}}},
        {"discrete cause puts the switch direction in place of LL",
         [](command& c) {
             c.set_dsc(true);
             c.set_chan_on(false);
             // For a discrete cause bit 0 of byte 34 holds the switch direction. It is off here,
             // so the bit stays clear although LL is on, and H alone gives 0x10.
             c.set_lim(limit_definition::LL, true);
             c.set_lim(limit_definition::H, true);
             c.set_break(true);
             c.set_cause_type(cmd_cause_type_definition::chanoff);
             // 0x203 is split into 3 in byte 32 and 2 in byte 33.
             c.set_cs_chan(0x203);
         },
         {{32, 3}, {33, 2}, {34, 0x10}, {35, 1}, {36, 2}}},
    };
    for (row const& r : rows) {
        // A new command for each row keeps the settings of one row out of the next.
        command c;
        r.set(c);
        auto const bytes = pack_bytes(c, 44);
        for (field const& f : r.bytes)
            EXPECT_EQ(bytes[f.offset], f.value) << r.what << " @" << f.offset;
    }
}

TEST(command_record, unpacking_restores_what_the_record_carries)
{
    command c;
    c.set_enabled(true);
    c.set_pos(L"Насос");
    c.set_event_type(cmd_event_type_definition::cont);
    c.set_detail_cont_type(cmd_detail_cont_definition::set_coeff);
    c.set_cont_coeff_type(cmd_cont_coeff_definition::ti_);
    c.set_value_source(cmd_value_source_definition::chan);
    c.set_value_chan(130);
    c.set_delay(1.25f);
    auto bytes = pack_bytes(c, 44);

    command back;
    back.unpack(bytes.data(), 44);
    EXPECT_EQ(back.pos(), c.pos());
    EXPECT_EQ(back.cont_coeff_type().value(), cmd_cont_coeff_definition::ti_);
    EXPECT_EQ(back.value_source().value(), cmd_value_source_definition::chan);
    EXPECT_EQ(back.value_chan(), 130u);
    // 1.25 s is 12.5 tenths and is stored as 13, which reads back as 1.3. The equality below holds
    // all the same, so rounding to tenths does not count as a difference.
    EXPECT_FLOAT_EQ(back.delay(), 1.3f);
    EXPECT_TRUE(back == c);

    // Values outside their tables become the first entry.
    bytes[36] = 99;
    // Byte 20 still says regulator, so byte 21 is looked up among the regulator actions.
    bytes[21] = 99;
    back.unpack(bytes.data(), 44);
    EXPECT_EQ(back.cause_type().value(), cmd_cause_type_definition::none);
    EXPECT_EQ(back.detail_cont_type().value(), cmd_detail_cont_definition::set_mode);
}

TEST(command_record, discrete_cause_reads_back_without_its_ll_set_point)
{
    command c;
    c.set_dsc(true);
    c.set_chan_on(false);
    c.set_lim(limit_definition::LL, true);
    auto const bytes = pack_bytes(c, 44);
    command back;
    // Must precede unpack: the flag tells it to read bit 0 of byte 34 as the switch direction.
    back.set_dsc(true);
    back.unpack(bytes.data(), 44);
    // LL was on in c, but the switch direction took its bit in the record, so it is lost.
    EXPECT_FALSE(back.lim(limit_definition::LL).is_enabled());
    EXPECT_FALSE(back.is_chan_on());
    EXPECT_TRUE(back.is_dsc());
}

// Bit 0 of byte 34 is set point LL's, or the switching flag for a discrete cause: a read into a
// command with the same cause gives back both as written.
TEST(command_record, the_switching_flag_reads_back_only_where_the_cause_carries_it)
{
    struct row {
        char const* name;
        bool dsc, chan_on, ll;
        bool bit; // bit 0 of byte 34
        bool read_on, read_ll;
    } const rows[] = {
        {"a new command", false, true, false, false, true, false},
        {"an analog cause with LL", false, false, true, true, false, true},
        {"a discrete cause, on switching on", true, true, false, true, true, true},
        {"a discrete cause, on switching off", true, false, true, false, false, false},
    };
    for (row const& r : rows) {
        SCOPED_TRACE(r.name);
        command c;
        c.set_dsc(r.dsc);
        c.set_chan_on(r.chan_on);
        c.set_lim(limit_definition::LL, r.ll);
        auto const bytes = pack_bytes(c, 44);
        EXPECT_EQ(bytes[34] & 1, r.bit ? 1 : 0);
        command back;
        back.set_dsc(r.dsc);
        // For an analog cause the record does not hold this flag and unpack leaves it alone, so
        // the value preset here is the one found afterwards.
        back.set_chan_on(r.chan_on);
        back.unpack(bytes.data(), 44);
        EXPECT_EQ(back.is_chan_on(), r.read_on);
        // For a discrete cause LL follows the same bit: the third row writes LL as off and still
        // reads it as on.
        EXPECT_EQ(back.lim(limit_definition::LL).is_enabled(), r.read_ll);
    }
}

// A read into a new document learns which causes are discrete from the channels read: such a
// command takes its switching flag from the record; the others keep theirs. Verification reads
// the flags as the document's causes give them.
TEST(command_record, a_read_takes_the_switching_flag_of_a_discrete_cause_channel)
{
    using cause = cmd_cause_type_definition;
    exchange x;
    // Channel 5 is the one discrete channel of this device.
    x.d.dsc = {5};
    // on, chan, dsc and chan_on set up the command; read_dsc and read_on are expected after
    // reading into a new list.
    struct row {
        cause::value_type on;
        unsigned chan;
        bool dsc, chan_on;
        bool read_dsc, read_on;
    } const rows[] = {
        {cause::chanon, 5, true, false, true, false},
        {cause::chanoff, 5, true, true, true, true},
        {cause::chanon, 6, false, true, false, true},
        {cause::none, 5, false, true, false, true},
    };
    for (unsigned i = 0; i < std::size(rows); ++i) {
        command& c = x.d.cmds_[i];
        c.set_enabled(true);
        c.set_cause_type(rows[i].on);
        c.set_cs_chan(rows[i].chan);
        c.set_dsc(rows[i].dsc);
        c.set_chan_on(rows[i].chan_on);
    }
    x.d.cmds_.write(x.m);
    // Verification has to interpret bit 0 with the flags of the document's own commands, or the
    // discrete rows would differ.
    EXPECT_NO_THROW(x.d.cmds_.verify(x.m));
    commands back;
    back.read(x.m);
    // Has to follow read, since it combines the causes just read with the channels of the device.
    back.take_discrete_causes(x.d);
    for (unsigned i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        // The last row names the discrete channel 5 but has no cause, so it does not become
        // discrete.
        EXPECT_EQ(back[i].is_dsc(), rows[i].read_dsc);
        EXPECT_EQ(back[i].is_chan_on(), rows[i].read_on);
        EXPECT_TRUE(back[i] == x.d.cmds_[i]);
    }
}

TEST(command_equality, compares_only_what_the_event_uses)
{
    // base brings both commands to the same state, change then alters one of them, and equal says
    // whether that field counts.
    struct row {
        char const* what;
        void (*base)(command&);
        void (*change)(command&);
        bool equal;
    };
    row const rows[] = {
        {"days of an untimed command", [](command&) {}, [](command& c) { c.set_days(3); }, true},
        {"days of a timed command", [](command& c) { c.set_timed(true); }, [](command& c) { c.set_days(3); }, false},
        {"value of an output command", [](command& c) { c.set_event_type(cmd_event_type_definition::output); },
         [](command& c) { c.set_ev_value(3); }, true},
        {"object of an output command", [](command& c) { c.set_event_type(cmd_event_type_definition::output); },
         [](command& c) { c.set_ev_num(3); }, false},
        {"constant of a channel-sourced value",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::input);
             c.set_detail_inp_type(cmd_detail_inp_definition::setval);
             // With a channel as the source the constant is unused, so changing it makes no
             // difference.
             c.set_value_source(cmd_value_source_definition::chan);
         },
         [](command& c) { c.set_ev_value(3); }, true},
        {"constant of a constant value",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::input);
             // No source is chosen here: a new command takes its value from the constant, which
             // therefore counts.
             c.set_detail_inp_type(cmd_detail_inp_definition::setval);
         },
         [](command& c) { c.set_ev_value(3); }, false},
        {"set point value of a discrete cause", [](command& c) { c.set_dsc(true); },
         [](command& c) { c.set_lim(limit_definition::H, true); }, true},
        {"switch direction of a discrete cause", [](command& c) { c.set_dsc(true); },
         [](command& c) { c.set_chan_on(false); }, false},
        {"set point flag", [](command&) {}, [](command& c) { c.set_lim(limit_definition::H, true); }, false},
        {"loop of a valve command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             // The valve action ignores the loop, while the set value action below compares it.
             c.set_detail_cont_type(cmd_detail_cont_definition::set_clap);
         },
         [](command& c) { c.set_cont_loop_type(cmd_cont_loop_definition::ext_loop); }, true},
        {"loop of a set value command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             c.set_detail_cont_type(cmd_detail_cont_definition::set_task);
         },
         [](command& c) { c.set_cont_loop_type(cmd_cont_loop_definition::ext_loop); }, false},
        {"group of a group command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             // The group counts for set_group, while the set_mode case below ignores it.
             c.set_detail_cont_type(cmd_detail_cont_definition::set_group);
         },
         [](command& c) { c.set_cgroup(1); }, false},
        {"group of a mode command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             c.set_detail_cont_type(cmd_detail_cont_definition::set_mode);
         },
         [](command& c) { c.set_cgroup(1); }, true},
        {"mode of a mode command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             // Banning a mode compares the mode just as setting one would.
             c.set_detail_cont_type(cmd_detail_cont_definition::ban_mode);
         },
         [](command& c) { c.set_cont_mode_type(cmd_cont_mode_definition::mode_a); }, false},
        {"object of a programme task command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             // The programme action uses the object number; the valve action below does not.
             c.set_detail_cont_type(cmd_detail_cont_definition::set_ptask);
         },
         [](command& c) { c.set_ev_num(4); }, false},
        {"object of a valve command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             c.set_detail_cont_type(cmd_detail_cont_definition::set_clap);
         },
         [](command& c) { c.set_ev_num(4); }, true},
        {"coefficient kind",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             c.set_detail_cont_type(cmd_detail_cont_definition::set_coeff);
         },
         [](command& c) { c.set_cont_coeff_type(cmd_cont_coeff_definition::td_); }, false},
        {"channel of a channel-sourced valve command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::cont);
             c.set_detail_cont_type(cmd_detail_cont_definition::set_clap);
             // For a valve the number of the source channel counts once the source is a channel.
             c.set_value_source(cmd_value_source_definition::chan);
         },
         [](command& c) { c.set_value_chan(9); }, false},
        {"set point of a set-point-on command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::input);
             // Switching a set point on needs to know which one, so the set point counts here;
             // outson below ignores it.
             c.set_detail_inp_type(cmd_detail_inp_definition::limon);
         },
         [](command& c) { c.set_inp_lim(limit_definition::HH); }, false},
        {"set point of an outputs-on command",
         [](command& c) {
             c.set_event_type(cmd_event_type_definition::input);
             c.set_detail_inp_type(cmd_detail_inp_definition::outson);
         },
         [](command& c) { c.set_inp_lim(limit_definition::HH); }, true},
        {"detail of another event", [](command& c) { c.set_event_type(cmd_event_type_definition::screen); },
         [](command& c) { c.set_detail_out_type(cmd_detail_out_definition::invert); }, true},
        {"start time of a timed command", [](command& c) { c.set_timed(true); },
         [](command& c) {
             c.set_start({1, 2, 3});
         },
         false},
        {"name", [](command&) {}, [](command& c) { c.set_pos(L"x"); }, false},
    };
    for (row const& r : rows) {
        command a;
        r.base(a);
        // Copied after base has run, so the two commands differ by change alone.
        command b = a;
        r.change(b);
        EXPECT_EQ(a == b, r.equal) << r.what;
    }
}

TEST(command_equality, set_point_values_that_never_reach_the_controller_do_not_count)
{
    exchange x;
    command& c = x.d.cmds_[0];
    c.set_enabled(true);
    c.set_lim(limit_definition::L, true);
    s11n::storage node;
    c.save(node);
    // The value gets into the command through storage: it is saved, edited and loaded back. The
    // record has just an on/off bit for L, so the memory cannot return 12.5 and verify must not
    // miss it.
    node.get_child(L"limits").get_child(L"L").get_child(L"value").set_value(L"12.5");
    c.load(node);
    x.d.cmds_.write(x.m);
    EXPECT_NO_THROW(x.d.cmds_.verify(x.m));
}

TEST(command_verify, names_the_first_differing_command_and_skips_disabled_pairs)
{
    exchange x;
    x.d.cmds_[9].set_pos(L"десятая");
    x.d.cmds_[16].set_enabled(true);
    x.d.cmds_.write(x.m);
    EXPECT_NO_THROW(x.d.cmds_.verify(x.m));

    // Changed after the write, so the memory still holds the earlier value and command 16 differs.
    x.d.cmds_[16].set_next_cmd(3);
    try {
        x.d.cmds_.verify(x.m);
        FAIL();
    } catch (unit::verify_error const& e) {
        // The message counts from one and pads to three digits: index 16 is reported as с017.
        // what() is UTF-8 and is converted before the comparison.
        EXPECT_EQ(platform::sys::utf8_to_wide(e.what()), L"Команды: ошибка верификации. Команда с017 не совпадает");
    }
}

TEST(command_storage, round_trip_and_key_forms)
{
    commands list;
    EXPECT_EQ(list[4].name(), L"Команда с005");
    command c;
    c.set_enabled(true);
    c.set_pos(L"Пуск");
    c.set_delay(0.1f);
    c.set_timed(true);
    c.set_start({7, 5, 0});
    c.set_days(std::bitset<7>(0x41));
    c.set_cause_type(cmd_cause_type_definition::chanon);
    c.set_lim(limit_definition::HS, true);
    c.set_event_type(cmd_event_type_definition::cont);
    c.set_detail_cont_type(cmd_detail_cont_definition::set_coeff);
    c.set_cont_loop_type(cmd_cont_loop_definition::ext_loop);
    c.set_value_source(cmd_value_source_definition::const_value);
    c.set_ev_value(2.5f);

    s11n::storage node;
    c.save(node);
    std::wstring text;
    node.get(L"start", text);
    // Hours, minutes and seconds are padded to two digits.
    EXPECT_EQ(text, L"07:05:00");
    node.get(L"days", text);
    EXPECT_EQ(text, L"1000001");
    node.get(L"delay", text);
    // Nine significant digits let the float load back unchanged, unlike the record, which rounds
    // to tenths.
    EXPECT_EQ(text, L"0.100000001");
    node.get(L"cont_loop_type", text);
    EXPECT_EQ(text, L"ext");
    node.get(L"value_source", text);
    EXPECT_EQ(text, L"const");
    // Eight set points are saved although just HS is on.
    EXPECT_EQ(node.get_child(L"limits").size(), 8u);
    EXPECT_EQ(node.get_child(L"limits").begin()->name(), L"LL");

    command back;
    back.load(node);
    EXPECT_TRUE(back == c);
    // Tested apart from the equality above, so a set point lost on loading is reported by itself.
    EXPECT_TRUE(back.lim(limit_definition::HS).is_enabled());
}

TEST(command_storage, loading_rules)
{
    command c;
    c.set_delay(2.f);
    s11n::storage node;
    c.save(node);

    s11n::storage partial;
    // The limits child is required even when empty; the other keys may be missing.
    partial.put_child(L"limits");
    // A short string fills the days from the lowest bit: 11 gives 3.
    partial.put(L"days", L"11", true);
    partial.put(L"next_cmd", 300u);
    // Upper case is accepted for an enum key; it loads as chanon.
    partial.put(L"cause_type", L"CHANON", true);
    command d;
    d.set_delay(2.f);
    d.load(partial);
    // The delay key is missing from partial, so the value set before loading stays.
    EXPECT_EQ(d.delay(), 2.f);
    EXPECT_EQ(d.days().to_ulong(), 3u);
    EXPECT_EQ(d.next_cmd(), 300u); // kept for validation to refuse
    EXPECT_EQ(d.cause_type().value(), cmd_cause_type_definition::chanon);

    s11n::storage no_limits;
    no_limits.put(L"delay", 1.f);
    // Apart from limits this node is in order, so the missing child is what makes load throw.
    EXPECT_THROW(d.load(no_limits), unit::load_error);

    s11n::storage bad_days;
    bad_days.put_child(L"limits");
    // A character other than 0 and 1 makes the load fail instead of being skipped.
    bad_days.put(L"days", L"10x", true);
    EXPECT_THROW(d.load(bad_days), unit::load_error);

    s11n::storage bad_time;
    bad_time.put_child(L"limits");
    // The space before the colon is enough to refuse the time.
    bad_time.put(L"start", L"12 :30", true);
    EXPECT_THROW(d.load(bad_time), unit::load_error);
}

TEST(command_storage, list_saves_two_hundred_and_loads_what_is_there)
{
    commands list;
    s11n::storage node;
    list.save(node);
    // Blank and disabled commands are saved as well, which keeps each one at its position.
    EXPECT_EQ(node.size(), 200u);

    s11n::storage few;
    s11n::storage& one = few.put_child(L"command");
    one.put_child(L"limits");
    one.put(L"is_enabled", true);
    // A child with another name is passed over without using up a position, so the next command
    // lands at index 1.
    few.put_child(L"other");
    s11n::storage& two = few.put_child(L"command");
    two.put_child(L"limits");
    two.put(L"pos", L"второй", true);
    commands loaded;
    // Storage holds two commands, so this third one has to keep its name through the load.
    loaded[2].set_pos(L"третий");
    loaded.load(few);
    EXPECT_TRUE(loaded[0].is_enabled());
    // A name is taken in the letters the controller shows, as the page takes it.
    EXPECT_EQ(loaded[1].pos(), unit::korstr(L"второй"));
    EXPECT_EQ(loaded[2].pos(), unit::korstr(L"третий"));
}

// Validation --------------------------------------------------------------------------------------

namespace {

// Validates command 5 within its own device. c refers into d and is therefore declared after it; a
// change through c is what validate finds in d. The constructor enables the command, so a test of
// a disabled one has to switch it off first.
struct command_check : ::testing::Test {
    dev d;
    command& c = d.cmds_[5];

    command_check() { c.set_enabled(true); }
    std::vector<record> run() { return validate(c, d); }
};

} // namespace

TEST_F(command_check, disabled_command_is_checked_only_against_its_record)
{
    c.set_enabled(false);
    // The command sits at index 5 and is number 6, so this points to itself, which is refused when
    // it is enabled.
    c.set_next_cmd(6);
    c.set_event_type(cmd_event_type_definition::cycle);
    c.set_ev_num(40);
    EXPECT_TRUE(run().empty());
    // What its record holds passes, though an enabled command would be refused; a delay that is no
    // number is written as none.
    c.set_next_cmd(250);
    c.set_delay(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(run().empty());
    // The filler 0xEE shows that the zeros in bytes 30 and 31 are really written by pack.
    std::vector<unsigned char> r(command::RECORD_SIZE, 0xEE);
    c.pack(r.data(), unsigned(r.size()));
    EXPECT_EQ(r[30], 0);
    EXPECT_EQ(r[31], 0);
    c.set_enabled(true);
    EXPECT_EQ(run().size(), 2u) << "the same command enabled";

    // What the record would cut is refused, leading to its field.
    c.set_enabled(false);
    // 7000 s would be 70000 tenths, more than the 65535 that two bytes hold; hence the limit of
    // 6553.5 s. The next command has a single byte and the object number two, so 300 and 70000 are
    // too large as well.
    c.set_delay(7000.f);
    c.set_next_cmd(300);
    c.set_ev_num(70000);
    EXPECT_EQ(run(), (std::vector<record>{
                         {1, L"Значение поля \"Следующая команда\" (300) должно быть в диапазоне [0 .. 255]", 2},
                         {1, L"Значение поля \"Номер\" (70000) должно быть в диапазоне [0 .. 65535]", 4},
                         {1, L"Задержка включения должна быть в диапазоне [0 .. 6553,5] с", 0}}));
}

TEST_F(command_check, next_command_loop)
{
    c.set_next_cmd(6);
    EXPECT_EQ(run(), (std::vector<record>{{0, L" Значение поля \"Следующая команда\" создает бесконечный цикл", 2}}));
    // Numbers start at one, so 0 refers to no command and cannot form a loop.
    c.set_next_cmd(0);
    EXPECT_TRUE(run().empty());
}

TEST_F(command_check, cause_channel)
{
    c.set_cause_type(cmd_cause_type_definition::chanon);
    c.set_cs_chan(0);
    d.aout.insert(0);
    auto const r = run();
    // The channel check is left to the device, which notes each call in d.checks; the test looks
    // at the arguments passed as well as at the resulting record.
    ASSERT_EQ(d.checks.size(), 1u);
    EXPECT_EQ(d.checks[0].cause, 3);
    EXPECT_EQ(d.checks[0].type, type::warning);
    EXPECT_EQ(r, (std::vector<record>{{1, L"Канал Вход I01 не существует", 11}}));
}

TEST_F(command_check, cycle_events)
{
    c.set_event_type(cmd_event_type_definition::cycle);
    // Stages are stored from zero and reported from one: 20 appears as 21 in the message.
    c.set_ev_num(20);
    EXPECT_EQ(run(), (std::vector<record>{{1, L"Стадия 21 не существует", 11}}));
    // This stage exists but is switched off, which brings a different record from a missing one.
    c.set_ev_num(3);
    EXPECT_EQ(run(), (std::vector<record>{{0, L"Стадия 4 неактивна", 11}}));
    d.cycle_[3].set_enabled(true);
    EXPECT_TRUE(run().empty());
}

TEST_F(command_check, screens)
{
    c.set_event_type(cmd_event_type_definition::screen);
    c.set_detail_scr_type(cmd_detail_scr_definition::toreg);
    // The action is missing in 1.01 and present in 1.02, so the same command is refused and then
    // accepted.
    d.ver = ::korda46t::v1_1;
    EXPECT_EQ(run(), (std::vector<record>{{1, L"В версии 1.01 отсутствует действие 'Перейти в регулятор'", 10}}));
    d.ver = ::korda46t::v1_2;
    EXPECT_TRUE(run().empty());

    c.set_detail_scr_type(cmd_detail_scr_definition::totrend);
    EXPECT_EQ(run(), (std::vector<record>{{0, L"В поле \"Номер экрана\" не задано значение", 9}}));
    // The screen number is still 0, so a single group is enough to make it valid.
    d.groups_.resize(1);
    EXPECT_TRUE(run().empty());

    c.set_detail_scr_type(cmd_detail_scr_definition::tomnemo);
    c.set_ev_num(1);
    // One entry makes 0 the only valid index, so screen 1 is refused.
    d.mschs_.resize(1);
    EXPECT_EQ(run(), (std::vector<record>{{0, L"В поле \"Номер экрана\" не задано значение", 9}}));
}

TEST_F(command_check, output_needs_an_active_output)
{
    c.set_event_type(cmd_event_type_definition::output);
    // The channel number keeps its default; the missing active output alone brings the record.
    d.active_out = false;
    EXPECT_EQ(run(), (std::vector<record>{{0, L"В поле \"Канал\" не задано значение", 12}}));
}

TEST_F(command_check, input_actions)
{
    c.set_event_type(cmd_event_type_definition::input);
    c.set_detail_inp_type(cmd_detail_inp_definition::setval);
    c.set_ev_num(12);
    // The scale of channel 12 ends at 10, so the constant 11 is out of range.
    d.scaled[12] = {0, 10};
    c.set_ev_value(11);
    // Not a manual calculated channel: no channel check for it, but the value checks still run.
    EXPECT_EQ(run(), (std::vector<record>{
                         {1,
                          L"Для действия \"Установить значение\" в поле \"Канал\" должен быть задан расчетный каналы "
                          L"типа \"Ручной ввод\"",
                          4},
                         {0,
                          L"Устанавливаемое число выходит за пределы области значений канала, должно быть в диапазоне "
                          L"[0 .. 10]",
                          5},
                     }));
    EXPECT_TRUE(d.checks.empty());

    // This type makes channel 12 a manual input, so the device's channel check now runs too and is
    // counted below.
    d.calc_types[12] = 2;
    c.set_ev_value(5);
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(d.checks.size(), 1u);

    c.set_detail_inp_type(cmd_detail_inp_definition::limon);
    // A discrete channel has no set points to switch on.
    d.dsc.insert(12);
    EXPECT_EQ(
        run(),
        (std::vector<record>{{0, L"Для действия \"Включить уставку\" необходим канал с доступными уставками ", 4}}));

    c.set_detail_inp_type(cmd_detail_inp_definition::limval);
    c.set_value_source(cmd_value_source_definition::chan);
    c.set_value_chan(40);
    // Channel 12 becomes analog again, so that the source channel 40 is the one at fault.
    d.dsc.erase(12);
    d.dsc.insert(40);
    EXPECT_EQ(run(), (std::vector<record>{{1, L"В поле \"Устанавливаемое значение\" задан дискретный канал", 6}}));

    // Going back to a constant takes channel 40 out of the check and leaves the unknown channel 50
    // as the single finding.
    c.set_value_source(cmd_value_source_definition::const_value);
    c.set_ev_num(50);
    EXPECT_EQ(run(), (std::vector<record>{{1, L"В поле \"Канал\" задан неизвестный канал", 4}}));
}

TEST_F(command_check, regulator_actions)
{
    c.set_event_type(cmd_event_type_definition::cont);
    c.set_detail_cont_type(cmd_detail_cont_definition::set_coeff);
    c.set_cont_coeff_type(cmd_cont_coeff_definition::ti_);
    d.regs_[0].set_enabled(true);

    // 0.25 is no multiple of 0.1 and is refused. 0.7 below has to pass although a float cannot
    // hold it exactly, so an exact remainder test would not do.
    c.set_ev_value(0.25f);
    EXPECT_EQ(run(), (std::vector<record>{{0, L"Значение коэффициента Ти должно быть кратно 0,1", 7}}));
    c.set_ev_value(0.7f);
    EXPECT_TRUE(run().empty());
    // A multiple of 0.1 but above 999.9, so the range alone is at fault.
    c.set_ev_value(1000);
    EXPECT_EQ(run(), (std::vector<record>{{0, L"Значение коэффициента Ти должно быть в диапазоне [0,1 .. 999,9]", 7}}));

    c.set_cont_coeff_type(cmd_cont_coeff_definition::ko_);
    c.set_cont_loop_type(cmd_cont_loop_definition::ext_loop);
    c.set_ev_value(0);
    // Three problems at once: validation goes on after the first, and the records come out
    // regulator first and value last.
    d.regs_[0].set_enabled(false);
    EXPECT_EQ(run(), (std::vector<record>{
                         {0, L"Регулятор неактивен", 0},
                         {1, L"Регулятор не имеет внешний контур", 0},
                         {0, L"Значение коэффициента Ко должно быть не равно нулю", 7},
                     }));

    // The external loop chosen above is still set, but banning a mode brings no record about it.
    c.set_detail_cont_type(cmd_detail_cont_definition::ban_mode);
    c.set_cont_mode_type(cmd_cont_mode_definition::mode_k_p);
    d.regs_[0].set_enabled(true);
    EXPECT_EQ(run(), (std::vector<record>{{0, L"В простом контуре отсутствует режим работы К/П", 8}}));
    // Mode Р exists in a simple loop, but banning it has no effect, and that is what the record
    // says.
    c.set_cont_mode_type(cmd_cont_mode_definition::mode_r);
    EXPECT_EQ(run(), (std::vector<record>{{0, L"Режим Р не будет запрещен", 8}}));
}

} // namespace commands_test
