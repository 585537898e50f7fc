// Fields the controller's records keep, against the pages' change test, verification and
// validation: an edit of such a field is a change and a controller holding another value fails
// the verify; a value kept at the record's own step verifies after a write; a value a record
// cannot keep is a validation error.
#include "helpers.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/korbus_link.hpp"
#include "model/analog_input.hpp"
#include "model/channel.hpp"
#include "page_fixture.hpp"
#include "widgets/plan.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace k46_test {
namespace held_values_test {

namespace {

namespace k = ::korda46t;
using test_doubles::error_of;
using testing::HasSubstr;
using K = k::msch_element_definition;

// Where the controller took the last write of `len` bytes.
unsigned written_at(memory_controller const& c, unsigned len)
{
    // The log is searched from its end, so a repeated write of the same length yields the latest
    // address. Both numbers must parse for a line to count, which skips lines of another form.
    for (auto it = c.log.rbegin(); it != c.log.rend(); ++it) {
        unsigned at = 0, n = 0;
        if (std::sscanf(it->c_str(), "write %u %u", &at, &n) == 2 && n == len)
            return at;
    }
    // The failure is recorded without stopping the caller, which goes on with address 0.
    ADD_FAILURE() << "no write of " << len << " bytes";
    return 0;
}

// A formula channel Р1 and a list channel Р2, an external channel В01, a command and a scheme
// whose only element is a valve on output W01, all in use.
korda46t configuration()
{
    korda46t d;
    d.calcs()[0].set_enabled(true);
    d.calcs()[1].set_enabled(true);
    // The type makes Р2 a list channel; Р1 keeps the type a new channel has.
    d.calcs()[1].set_type(k::calc_type_definition::hand);
    d.exts()[0].set_enabled(true);
    d.cmds()[0].set_enabled(true);
    d.outs()[0].set_enabled(true);
    d.outs()[0].set_type(k::out_type_definition::discrete);
    d.mschs().resize(1);
    // After the kind come the channel number, x, y, width and height. Channel 54 is output W01,
    // the first of the outputs, which is switched on above.
    k::msch_element valve = scheme_element(K::icon, 54, 20, 30, 23, 29);
    valve.set_icon(k::msch_icon_definition::valve);
    valve.set_text(L"Н1");
    d.mschs()[0].push_back(valve);
    return d;
}

std::string verify_error(korda46t const& d, memory_controller& c)
{
    // The text is "no error" when the verify does not throw, so success and failure are compared
    // in the same way.
    return error_of([&] { d.verify(c); });
}

// The controller's record altered in one field: the verify names the item that differs.
TEST(held_values, a_controller_holding_another_value_fails_the_verify)
{
    // The address of a unit is found from the length of its write, and the byte to alter is
    // counted from there. A channel's record in the 9216-byte block takes 576 bytes, so byte 74 of
    // Р2 is at 576 + 74. The 25 is 2,5 s in tenths, and the codes of Н and М differ in the lowest
    // bit.
    struct {
        char const* what;
        unsigned block; // length of the unit's write
        unsigned at;    // byte within it
        unsigned char flip;
        char const* differs;
    } const cases[] = {
        {"precision of a formula channel", 9216, 74, 0x20, "Расчетный канал Р1 не совпадает"},
        {"precision of a list channel", 9216, 576 + 74, 0x40, "Расчетный канал Р2 не совпадает"},
        {"precision of an external channel", 768, 74, 0x20, "Внешний канал В01 не совпадает"},
        {"delay of a command, 2,5 s", 8800, 30, 25, "Команда с001 не совпадает"},
        {"direction of a pictogram", 9818, 18 + 4, 0x04, "Мнемосхема 1 не совпадает"},
        {"inversion of a valve", 9818, 18 + 4, 0x02, "Мнемосхема 1 не совпадает"},
        {"symbol of a pictogram, Н1 to М1", 9818, 18 + 32, 0x01, "Мнемосхема 1 не совпадает"},
    };
    korda46t const d = configuration();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        memory_controller ctl;
        // The controller takes the document's modification before the write, so that both describe
        // the same device.
        ctl.mod = d.mod().raw();
        d.write(ctl);
        // The untouched copy has to verify first; otherwise the error expected below could have
        // another cause.
        ASSERT_EQ(verify_error(d, ctl), "no error");
        // XOR with a mask that is not zero changes the byte whatever it held, so no row depends on
        // the value written.
        ctl.mem[written_at(ctl, c.block) + c.at] ^= c.flip;
        EXPECT_THAT(verify_error(d, ctl), HasSubstr(c.differs));
    }
}

// One gesture on a page edits one field the record keeps: closing the document asks to save it.
TEST(held_values, an_edit_of_a_kept_field_is_a_change_of_the_document)
{
    // The key is the item selected in the page's list. On the scheme page it is made from two
    // indices, here the first scheme and its first element, the valve.
    struct {
        char const* what;
        char const* tab;
        int key;
        std::function<void(list_page_driver const&)> gesture;
    } const cases[] = {
        {"precision of a formula channel", "calcs", 0, [](auto const& p) { p.choose("precision", 2); }},
        {"precision of a list channel", "calcs", 1, [](auto const& p) { p.choose("const_precision", 2); }},
        {"precision of an external channel", "exts", 0, [](auto const& p) { p.choose("precision", 2); }},
        {"delay of a command", "commands", 0, [](auto const& p) { p.type("delay_start", L"2,5"); }},
        {"direction of a pictogram", "msch", k::msch_item_value(0, 0), [](auto const& p) { p.choose("dir", 1); }},
        {"inversion of a valve", "msch", k::msch_item_value(0, 0), [](auto const& p) { p.choose("invers", 1); }},
        {"symbol of a pictogram", "msch", k::msch_item_value(0, 0), [](auto const& p) { p.type("text", L"Н2"); }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        korda46t d = configuration();
        list_page_driver p(d, c.tab);
        p.select(c.key);
        // Selecting an item must not count as an edit, or the check after the gesture would prove
        // nothing.
        ASSERT_FALSE(p.w->ed->is_modified());
        c.gesture(p);
        EXPECT_TRUE(p.w->ed->is_modified());
    }
}

// Values the records keep at their own step, or not at all: written, the configuration verifies.
TEST(held_values, values_kept_at_the_records_step_verify_after_a_write)
{
    // Each edit leaves the model with something its record holds differently or has no place for.
    // The verify must compare what the record can keep, since an exact comparison would reject a
    // controller that has just been written.
    struct {
        char const* what;
        std::function<void(korda46t&)> edit;
    } const cases[] = {
        {"hysteresis 0,25 of an analog input",
         [](korda46t& d) {
             // Input 1 of module 0 is I02. The cast to a reference throws if the board has another
             // kind of input there, so a changed configuration shows up at once.
             k::input& in = *d.inps()[0][1];
             in.set_enabled(true);
             auto& a = dynamic_cast<k::scaled_input&>(in);
             a.set_hyster(true);
             a.set_hyster_value(0.25f);
         }},
        {"hysteresis 0,25 of a formula channel",
         [](korda46t& d) {
             d.calcs()[0].set_hyster(true);
             d.calcs()[0].set_hyster_value(0.25f);
         }},
        {"a formula channel flagged invalid out of its scale turned into a table",
         [](korda46t& d) {
             // The flag is set while the channel is still a formula and stays in the model when
             // the type changes, so the table is written with a setting left over from the
             // formula.
             d.calcs()[0].set_sc_out(1);
             d.calcs()[0].set_type(k::calc_type_definition::tbl);
         }},
        {"a value of 7 digits on a list channel",
         [](korda46t& d) {
             // The constants come as a copy, so the changed copy has to be given back to the
             // channel.
             k::calc_const list = d.calcs()[1].c_const();
             list.set_list_only(true);
             d.calcs()[1].set_const(list);
             k::msch_element value = scheme_element(K::value, 31, 100, 30, 30, 20);
             // The value shows channel 31, which is Р2, the channel just limited to its list.
             value.set_digits(7);
             d.mschs()[0].push_back(value);
         }},
        {"a bar as wide and high as two bytes hold, at the ends of the places they hold",
         [](korda46t& d) { d.mschs()[0].push_back(scheme_element(K::bar, 1, -32768, 32767, 65535, 65535)); }},
        // Validation leaves the outer loop's drive to the inner loop.
        {"stop time 0,35 of the outer loop of a cascade",
         [](korda46t& d) {
             // Loop 0 becomes a cascade and loop 1 is its outer loop. Its 0,35 s lies between two
             // tenths, and validation does not report it there, so the write and the verify have
             // to cope with it.
             d.regs()[0].set_enabled(true);
             d.regs()[0].set_schema(k::schema_type_definition::cascad);
             d.regs()[1].set_out_type(k::regulator_out_type_definition::rim);
             d.regs()[1].set_stopt(0.35f);
         }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        korda46t d = configuration();
        c.edit(d);
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        // Writing and verifying use the same document, so any error comes from the way the two
        // treat the edited field.
        d.write(ctl);
        EXPECT_EQ(verify_error(d, ctl), "no error");
    }
}

// An analog input's and a formula channel's hysteresis in its byte, and as the page gives it.
TEST(held_values, hysteresis_is_kept_in_tenths)
{
    korda46t d = configuration();
    auto& a = dynamic_cast<k::scaled_input&>(*d.inps()[0][1]);
    a.set_hyster(true);
    a.set_hyster_value(0.25f);
    unsigned char record[88] = {};
    d.inps()[0][1]->pack(record, sizeof record);
    // The top bit says that hysteresis is on and the bits below hold the tenths: 0,25 is 2,5
    // tenths, rounded up to 3, and 0x80 + 3 is 0x83.
    EXPECT_EQ(record[73], 0x83);

    struct {
        char const* tab;
        int key;
        std::function<float(korda46t const&)> held;
    } const pages[] = {
        {"inputs", 1,
         [](korda46t const& d) { return float(dynamic_cast<k::scaled_input const&>(*d.inps()[0][1]).hyster_value()); }},
        {"calcs", 0, [](korda46t const& d) { return float(d.calcs()[0].hyster_value()); }},
    };
    for (auto const& pg : pages) {
        SCOPED_TRACE(pg.tab);
        korda46t e = configuration();
        // The configuration leaves the inputs switched off, so the one to be edited is enabled
        // before the page opens.
        e.inps()[0][1]->set_enabled(true);
        list_page_driver p(e, pg.tab);
        p.select(pg.key);
        // The box is ticked before its value is typed.
        p.click("hyster");
        p.type("hyster_value", L"0,25");
        // Moving to the next item makes the page hand the typed value over. The document then
        // holds 0,3 and not 0,25, so what the user sees agrees with what the controller will keep.
        p.select(pg.key + 1);
        EXPECT_FLOAT_EQ(pg.held(e), 0.3f);
        // Coming back fills the field from the document, which shows the rounded value to the
        // user.
        p.select(pg.key);
        EXPECT_EQ(p.text("hyster_value"), L"0,3");
    }
}

// A 4-20 mA input's tolerances in the nibbles of byte 85 (tenths: 0,25 is 3), and as the page
// takes them typed: at the step the record keeps.
TEST(held_values, tolerances_are_kept_in_tenths)
{
    // The return type is written out because a deduced one would drop the reference and hand back
    // a copy, and the edits below would miss the document.
    auto analog = [](korda46t& d) -> k::analog_input& { return dynamic_cast<k::analog_input&>(*d.inps()[0][1]); };
    korda46t d = configuration();
    k::analog_input& a = analog(d);
    a.set_enabled(true);
    a.set_type(k::analog_type(k::analog_input_definition::cur));
    a.set_curr_calibr(k::curr_calibr_definition::m4_20);
    a.set_oversize(k::scale(0.25f, 1.44f));
    unsigned char record[88] = {};
    a.pack(record, sizeof record);
    // The low nibble holds the lower tolerance and the high nibble the upper one: 0,25 rounds to 3
    // tenths, and 1,44 to 14, which is 0xE.
    EXPECT_EQ(record[85], 0xE3);

    // Other values are set before the page opens, so that 0,3 and 1,4 can come only from the
    // typing.
    a.set_oversize(k::scale(0.5f, 1.f));
    list_page_driver p(d, "inputs");
    p.select(1);
    p.type("oversize_low", L"0,25");
    p.type("oversize_high", L"1,44");
    // Leaving the input commits both fields; each is rounded by itself, 0,25 up to 0,3 and 1,44
    // down to 1,4.
    p.select(2);
    EXPECT_FLOAT_EQ(float(analog(d).oversize().low()), 0.3f);
    EXPECT_FLOAT_EQ(float(analog(d).oversize().high()), 1.4f);
    p.select(1);
    EXPECT_EQ(p.text("oversize_low"), L"0,3");
    EXPECT_EQ(p.text("oversize_high"), L"1,4");
}

// V- ticked, its minutes erased key by key, then V- unticked, on an analog input, a formula
// channel and an external channel: the configuration written verifies, the minutes as they were.
TEST(held_values, a_rate_window_emptied_under_an_unticked_set_point_verifies)
{
    // The three kinds of channel share the steps below. Only the external channel needs its own
    // set points ticked first.
    struct {
        char const* tab;
        int key;
        bool own_limits; // the channel's own set points are to be ticked first
        std::function<unsigned(korda46t const&)> minutes;
    } const pages[] = {
        {"inputs", 1, false,
         [](korda46t const& d) { return dynamic_cast<k::scaled_input const&>(*d.inps()[0][1]).speed_down(); }},
        {"calcs", 0, false, [](korda46t const& d) { return d.calcs()[0].speed_down(); }},
        {"exts", 0, true, [](korda46t const& d) { return d.exts()[0].speed_down(); }},
    };
    for (auto const& pg : pages) {
        SCOPED_TRACE(pg.tab);
        korda46t d = configuration();
        d.inps()[0][1]->set_enabled(true);
        {
            // The driver lives in a block of its own, so the page is gone before the document is
            // written.
            list_page_driver p(d, pg.tab);
            p.select(pg.key);
            if (pg.own_limits)
                p.click("self_lim");
            // The set point boxes share one name, so V- is found by its place, the seventh. The
            // call to at() throws if the page has fewer of them.
            hl::element const v_minus = p.root().find_all("[name='lim_butt']").at(6);
            hl::element const minutes = p.named("speed_down");
            p.view().click(v_minus);
            // Ticking V- has to open the minutes field, or the keys sent below would not reach it.
            ASSERT_TRUE(minutes.enabled());
            p.view().set_focus(minutes);
            // With the whole text selected, one Backspace empties the field.
            minutes.xcall("selectAll", {hl::value(true)});
            p.view().press(hl::VK_BACK);
            EXPECT_EQ(minutes.text(), L"");
            // V- is unticked while its field is empty. The empty text must not reach the channel
            // as 0 minutes: the check after the block expects the 1 that was there before.
            p.view().click(v_minus);
            p.select(pg.key + 1);
        }
        EXPECT_EQ(pg.minutes(d), 1u);
        sim::controller ctl;
        sim::server srv{ctl, sim::dialect::korbus, sim::wire::tcp, 5};
        ctl.set_mod(d.mod().raw());
        // This name hides the namespace alias k up to the end of the loop body. Here the document
        // goes through the protocol to a simulated controller over TCP, not into a memory double.
        auto k = test_doubles::korbus_to(srv, sim::wire::tcp, 5);
        d.write(*k);
        EXPECT_EQ(error_of([&] { d.verify(*k); }), "no error");
    }
}

// Values the records hold in tenths, typed key by key with a decimal comma and left with Tab, on
// an analog input, a formula channel and an external channel: the field shows what was typed and
// the channel takes it.
TEST(held_values, tenths_typed_key_by_key_are_kept)
{
    // The lambdas in the table refer to this one, so it has to be declared before them and outlive
    // them.
    auto analog = [](korda46t const& d) -> k::analog_input const& {
        return dynamic_cast<k::analog_input const&>(*d.inps()[0][1]);
    };
    // The boxes are ticked in the order given. For the external channel, its own set points come
    // before the hysteresis that depends on them.
    struct {
        char const* what;
        char const* tab;
        int key;
        std::vector<char const*> boxes; // ticked first
        char const* field;
        wchar_t const* typed;
        float value;
        std::function<float(korda46t const&)> held;
    } const cases[] = {
        {"hysteresis of an analog input",
         "inputs",
         1,
         {"hyster"},
         "hyster_value",
         L"2,5",
         2.5f,
         [&](korda46t const& d) { return float(analog(d).hyster_value()); }},
        {"lower tolerance of a 4-20 mA input",
         "inputs",
         1,
         {},
         "oversize_low",
         L"1,5",
         1.5f,
         [&](korda46t const& d) { return float(analog(d).oversize().low()); }},
        {"upper tolerance of a 4-20 mA input",
         "inputs",
         1,
         {},
         "oversize_high",
         L"0,7",
         0.7f,
         [&](korda46t const& d) { return float(analog(d).oversize().high()); }},
        {"hysteresis of a formula channel",
         "calcs",
         0,
         {"hyster"},
         "hyster_value",
         L"2,5",
         2.5f,
         [](korda46t const& d) { return float(d.calcs()[0].hyster_value()); }},
        {"hysteresis of an external channel",
         "exts",
         0,
         {"self_lim", "hyster"},
         "hyster_value",
         L"2,5",
         2.5f,
         [](korda46t const& d) { return float(d.exts()[0].hyster_value()); }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        korda46t d = configuration();
        // The input is made a 4-20 mA one for every row, since two of them type its tolerances;
        // the rows for other channels are not affected.
        k::analog_input& in = dynamic_cast<k::analog_input&>(*d.inps()[0][1]);
        in.set_enabled(true);
        in.set_type(k::analog_type(k::analog_input_definition::cur));
        in.set_curr_calibr(k::curr_calibr_definition::m4_20);
        list_page_driver p(d, c.tab);
        p.select(c.key);
        for (char const* box : c.boxes)
            p.click(box);
        hl::element const field = p.named(c.field);
        ASSERT_TRUE(field.enabled());
        p.view().set_focus(field);
        // The old text is selected so that the typed keys replace it instead of being added to it.
        field.xcall("selectAll", {hl::value(true)});
        p.view().type_text(c.typed);
        // Tab takes the focus away, and that is where a field might reformat its text. The values
        // in the table are whole tenths, so what was typed has to stay as it is.
        p.view().press(hl::VK_TAB);
        EXPECT_EQ(field.text(), c.typed);
        // The channel is read after the page has moved on to the next item, as the page hands its
        // values over then.
        p.select(c.key + 1);
        EXPECT_FLOAT_EQ(c.held(d), c.value);
    }
}

// The first discrete input of the configuration's boards.
k::input& first_discrete(korda46t& d)
{
    // A slot may be empty, so the pointer is tested before the input is asked for its kind.
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i)
            if (d.inps()[m][i] && d.inps()[m][i]->is_dsc(true))
                return *d.inps()[m][i];
    // Without a discrete input the row that needs one would mean nothing, so the test stops with
    // an exception.
    throw std::logic_error("no discrete input");
}

void set_formula(korda46t& d, unsigned chan, std::uint16_t operands)
{
    // The operand bits say how the channel is used: 1 is its set point and STATE_BIT its own
    // state. An analog channel needs a set point and a discrete one must not have it, which is
    // what the rows using this helper check.
    k::out_formula f;
    f.set_chan(0, chan, operands, 0);
    d.outs()[0].set_fml(f, 0);
}

// Р1 a task of one point at `t`.
void set_task_time(korda46t& d, timestamp::time t)
{
    k::calc_input& c = d.calcs()[0];
    c.set_type(k::calc_type_definition::task);
    // The task is built apart and then given to the channel as a whole. Its one point has the
    // value 1, so only the time can be at issue.
    k::calc_task task;
    task.resize(1);
    task[0] = {t, 1.f};
    c.set_task(task);
}

// A value beside the one a record cannot keep: validation refuses the second, not the first.
TEST(held_values, values_a_record_cannot_keep_are_refused)
{
    // Most values come in pairs on either side of a limit. A command's delay is kept as tenths in
    // two bytes: 6553,5 s is 65535 and fits, while 7000 s would be 70000.
    struct {
        char const* what;
        std::function<void(korda46t&)> edit;
        // Looked for as a part of each record found. Where the value is accepted, the text must be
        // absent, and a shorter text without type and cause rules out more.
        char const* record; // "type cause text"
        bool refused;
    } const cases[] = {
        {"time synchronisation every 10 min on Modbus",
         [](korda46t& d) {
             // Both the network settings and the bus parameters are copies. The bus goes back into
             // the settings and these into the document; without either step the edit would be
             // lost.
             k::network_settings n = d.gen().net();
             ::protocol::params bus = n.master();
             bus.set_type(::protocol_type_definition::modbus);
             n.set_master(bus);
             n.set_time_sync(10);
             d.set_net(n);
         },
         "1 3 Синхронизация времени устройств должна быть кратна 5 мин", false},
        {"time synchronisation every 7 min on Modbus",
         [](korda46t& d) {
             k::network_settings n = d.gen().net();
             ::protocol::params bus = n.master();
             bus.set_type(::protocol_type_definition::modbus);
             n.set_master(bus);
             // 7 is not a multiple of 5, while the 10 of the row before is.
             n.set_time_sync(7);
             d.set_net(n);
         },
         "1 3 Синхронизация времени устройств должна быть кратна 5 мин", true},
        {"command delay 6553,5 s", [](korda46t& d) { d.cmds()[0].set_delay(6553.5f); },
         "1 0 Задержка включения должна быть в диапазоне [0 .. 6553,5] с", false},
        {"command delay 7000 s", [](korda46t& d) { d.cmds()[0].set_delay(7000.f); },
         "1 0 Задержка включения должна быть в диапазоне [0 .. 6553,5] с", true},
        {"an analog input by its set point", [](korda46t& d) { set_formula(d, 1, 1); },
         "1 2 Формула срабатывания: канал Вход I02 без уставки не может храниться в контроллере", false},
        {"an analog input by its state", [](korda46t& d) { set_formula(d, 1, k::out_formula::STATE_BIT); },
         "1 2 Формула срабатывания: канал Вход I02 без уставки не может храниться в контроллере", true},
        {"a discrete input by a set point",
         [](korda46t& d) { set_formula(d, unsigned(k::channel(first_discrete(d)).number()), 1); },
         "с уставкой не может храниться в контроллере", true},
        {"an analog external channel by its state", [](korda46t& d) { set_formula(d, 46, k::out_formula::STATE_BIT); },
         "1 2 Формула срабатывания: канал Внешний канал В01 без уставки не может храниться в контроллере", true},
        {"trend 8 in a group",
         [](korda46t& d) {
             d.trend_group().resize(1);
             // The place holds the number of a trend, not an index: 8 is reported as №08.
             d.trend_group()[0][0] = 8;
         },
         "Тренд №08 не существует", false},
        {"trend 12 in a group",
         [](korda46t& d) {
             d.trend_group().resize(1);
             d.trend_group()[0][0] = 12;
         },
         "1 1 Тренд №12 не существует", true},
        {"a group shifted by 47 %",
         [](korda46t& d) {
             d.trend_group().resize(1);
             // 47 lies within 0 to 90 but is not a multiple of 5, so the step is tested and not
             // the range.
             d.trend_group()[0].set_offset(47);
         },
         "1 0 Сдвиг по вертикали должен быть в диапазоне [0 .. 90] с шагом 5", true},
        {"a group scaled to 15 %",
         [](korda46t& d) {
             d.trend_group().resize(1);
             // In the same way 15 lies within 10 to 100 but between two steps of 10.
             d.trend_group()[0].set_scale(15);
         },
         "1 0 Масштаб по вертикали должен быть в диапазоне [10 .. 100] с шагом 10", true},
        {"a point at 23:59:59 of an endless stage",
         [](korda46t& d) {
             d.cycle()[0].set_enabled(true);
             // An endless stage has no duration to measure a point against, so the time of day
             // sets the limit: 23:59:59 is the last second allowed.
             d.cycle()[0].set_infinite(true);
             d.cycle()[0].resize(1);
             d.cycle()[0][0] = {k::event_point_type_definition::time, 1, 0, {23, 59, 59}};
         },
         "1 4 Точка 1 значение времени должно быть в диапазоне от 00:00:00 до 23:59:59", false},
        {"a point at 70:00:00 of an endless stage",
         [](korda46t& d) {
             d.cycle()[0].set_enabled(true);
             d.cycle()[0].set_infinite(true);
             d.cycle()[0].resize(1);
             d.cycle()[0][0] = {k::event_point_type_definition::time, 1, 0, {70, 0, 0}};
         },
         "1 4 Точка 1 значение времени должно быть в диапазоне от 00:00:00 до 23:59:59", true},
        {"hysteresis 5 % of an external channel",
         [](korda46t& d) {
             d.exts()[0].set_hyster(true);
             // The upper limit itself is allowed.
             d.exts()[0].set_hyster_value(5.f);
         },
         "1 4 Значение гистерезиса должно быть в диапазоне [0 .. 5]", false},
        {"hysteresis 13 % of an external channel",
         [](korda46t& d) {
             d.exts()[0].set_hyster(true);
             d.exts()[0].set_hyster_value(13.f);
         },
         "1 4 Значение гистерезиса должно быть в диапазоне [0 .. 5]", true},
        {"a banner shown on every condition",
         [](korda46t& d) {
             k::msch_element banner = scheme_element(K::banner, 1, 100, 100, 60, 40);
             // 255 has all eight bits of the byte set; the 256 of the next row needs a ninth.
             banner.bitems()[1].lims = 255;
             d.mschs()[0].push_back(banner);
         },
         "Условия транспаранта", false},
        {"a banner entry with conditions beyond its byte",
         [](korda46t& d) {
             k::msch_element banner = scheme_element(K::banner, 1, 100, 100, 60, 40);
             banner.bitems()[1].lims = 256;
             d.mschs()[0].push_back(banner);
         },
         "1 2 Значение поля \"Условия транспаранта\" (256) должно быть в диапазоне [0 .. 255]", true},
        {"a task point at 11:59:59",
         [](korda46t& d) {
             set_task_time(d, {11, 59, 59});
         },
         "1 378 Время 1-й точки вне области значений [0..11:59:59]", false},
        {"a task point at 01:-01:00",
         [](korda46t& d) {
             // Added up, 1 h less 1 min is 00:59:00, well inside the range, so the parts of the
             // time have to be checked one by one and not just their sum.
             set_task_time(d, {1, -1, 0});
         },
         "1 378 Время 1-й точки вне области значений [0..11:59:59]", true},
        {"a task point at 00:99:99",
         [](korda46t& d) {
             // 99 min 99 s add up to 01:40:39, again inside the range, but neither part is a valid
             // one.
             set_task_time(d, {0, 99, 99});
         },
         "1 378 Время 1-й точки вне области значений [0..11:59:59]", true},
        {"a task point at 12:00:00",
         [](korda46t& d) {
             // The first second past the end of the range.
             set_task_time(d, {12, 0, 0});
         },
         "1 378 Время 1-й точки вне области значений [0..11:59:59]", true},
        {"address 256 of an external device switched off",
         [](korda46t& d) {
             k::network_settings n = d.gen().net();
             // The device is switched off, yet its address is checked, because the record keeps it
             // all the same. The byte holds the address less one, so 256 is stored as 255 and is
             // the highest that fits.
             n.ext_dev()[3].set_addr(256);
             d.set_net(n);
         },
         "Адрес 256 не может храниться в контроллере", false},
        // An emptied address read as 0 would be written as 255 and read back as 256.
        {"address 0 of an external device switched off",
         [](korda46t& d) {
             k::network_settings n = d.gen().net();
             n.ext_dev()[3].set_addr(0);
             d.set_net(n);
         },
         "1 9 Адрес 0 не может храниться в контроллере: допустимы 1..256", true},
        {"a bar as wide and high as two bytes hold, at their ends",
         [](korda46t& d) { d.mschs()[0].push_back(scheme_element(K::bar, 1, -32768, 32767, 65535, 65535)); },
         "Значение поля", false},
        {"a bar wider than two bytes hold",
         [](korda46t& d) { d.mschs()[0].push_back(scheme_element(K::bar, 1, 100, 100, 70000, 40)); },
         "1 2 Значение поля \"Ширина\" (70000) должно быть в диапазоне [1 .. 65535]", true},
        {"a stream narrowed past its width",
         [](korda46t& d) { d.mschs()[0].push_back(scheme_element(K::stream, 1, 100, 100, 4294967286u, 40)); },
         "1 2 Значение поля \"Ширина\" (4294967286) должно быть в диапазоне [1 .. 65535]", true},
        {"a banner of no height",
         [](korda46t& d) { d.mschs()[0].push_back(scheme_element(K::banner, 1, 100, 100, 60, 0)); },
         "1 2 Значение поля \"Высота\" (0) должно быть в диапазоне [1 .. 65535]", true},
        {"a value left of what two signed bytes hold",
         [](korda46t& d) { d.mschs()[0].push_back(scheme_element(K::value, 1, -32769, 100, 60, 40)); },
         "1 2 Значение поля \"X\" (-32769) должно быть в диапазоне [-32768 .. 32767]", true},
        {"a value of more digits than two bytes hold",
         [](korda46t& d) {
             k::msch_element value = scheme_element(K::value, 1, 100, 100, 60, 40);
             // One more than two bytes can hold; the message gives the element's number as well as
             // the cause of the refusal where the text has it.
             value.set_digits(65536);
             d.mschs()[0].push_back(value);
         },
         "1 2 Значение поля \"Количество цифр\" (65536) должно быть в диапазоне [0 .. 65535]", true},
        {"a value in a font past three bits",
         [](korda46t& d) {
             k::msch_element value = scheme_element(K::value, 1, 100, 100, 60, 40);
             // 8 is the first number that needs a fourth bit.
             value.set_font(8);
             d.mschs()[0].push_back(value);
         },
         "1 2 Значение поля \"Размер шрифта\" (8) должно быть в диапазоне [0 .. 7]", true},
        {"a scheme element of a kind",
         [](korda46t& d) { d.mschs()[0].push_back(scheme_element(K::value, 1, 100, 100, 60, 40)); },
         "Не задан тип элемента", false},
        {"a scheme element of no kind",
         [](korda46t& d) { d.mschs()[0].push_back(scheme_element(K::none, 1, 100, 100, 60, 40)); },
         "1 2 Не задан тип элемента 2", true},
    };
    for (auto const& c : cases) {
        korda46t d = configuration();
        c.edit(d);
        auto const found = test_doubles::records(d);
        // One record with the text is enough. The others are not checked here, but they are
        // printed when the expectation is not met.
        bool const has =
            std::any_of(found.begin(), found.end(), [&](std::string const& r) { return r.find(c.record) != r.npos; });
        EXPECT_EQ(has, c.refused) << c.what << "\n" << testing::PrintToString(found);
    }
}

// Numbers packed by hand into fewer bytes or bits than the model keeps, in a document read back
// from its text as a user's file is: one past the place is refused on its field's cause and its
// unit; the place's edge validates, is written, verifies and reads back.
TEST(held_values, documents_holding_values_past_their_hand_packed_places)
{
    using cont = k::cmd_detail_cont_definition;
    // Each row sets a field, reads it back and names the unit its error must point to. The refused
    // value is one more than the held one, which is the largest that fits: 0xFFFF for two bytes,
    // 0xFFF for twelve bits.
    struct row {
        char const* what;
        std::function<void(korda46t&, unsigned)> set;
        std::function<unsigned(korda46t const&)> get;
        std::function<unit const&(korda46t const&)> source;
        unsigned refused, held;
        std::string record; // type and cause
        char const* label;
        char const* range;
    } const rows[] = {
        {"colour of a trend group's place 2",
         [](korda46t& d, unsigned v) {
             d.trend_group().resize(1);
             // Places are counted from 0 in the call and from 1 in the cause, so index 1 goes with
             // COLOR_CAUSE + 2.
             d.trend_group()[0].set_color(1, v);
         },
         [](korda46t const& d) { return d.trend_group()[0].color(1); },
         [](korda46t const& d) -> unit const& { return d.trend_group()[0]; }, 12, 11,
         "1 " + std::to_string(k::trend_group::COLOR_CAUSE + 2), "Цвет", "[0 .. 11]"},
        {"coefficient group a command sets",
         [](korda46t& d, unsigned v) {
             k::command& c = d.cmds()[0];
             // The command is first made one that sets a coefficient group, so that the group
             // number has a meaning in it.
             c.set_event_type(k::cmd_event_type_definition::cont);
             c.set_detail_cont_type(cont::set_group);
             c.set_cgroup(v);
         },
         [](korda46t const& d) { return d.cmds()[0].cgroup(); },
         [](korda46t const& d) -> unit const& { return d.cmds()[0]; }, 0x10000, 0xFFFF,
         "1 " + std::to_string(k::command::CGROUP_CAUSE), "Группа коэффициентов", "[0 .. 65535]"},
        {"stop channel of a function of time",
         [](korda46t& d, unsigned v) {
             set_task_time(d, {1, 0, 0});
             // The task is a copy and goes back into the channel with its stop channel changed.
             k::calc_task t = d.calcs()[0].task();
             t.set_stop(v);
             d.calcs()[0].set_task(t);
         },
         [](korda46t const& d) { return d.calcs()[0].task().stop(); },
         [](korda46t const& d) -> unit const& { return d.calcs()[0]; }, 0x1000, 0xFFF, "1 17", "Стоп", "[0 .. 4095]"},
    };
    // Every edge at once: one write, one verify, one read.
    korda46t fine = configuration();
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        korda46t d = configuration();
        r.set(d, r.refused);
        korda46t opened;
        load_document(opened, document(d));
        // Loading must keep the value that is too large. If it were cut down on the way in, the
        // validation would have nothing to report and the user would not learn of the change.
        ASSERT_EQ(r.get(opened), r.refused);
        std::string const text = r.record + " Значение поля \"" + r.label + "\" (" + std::to_string(r.refused)
                                 + ") должно быть в диапазоне " + r.range;
        unit::validator v(opened);
        opened.validate(v);
        bool sourced = false;
        for (auto const& x : v)
            if (std::to_string(x.type()) + " " + std::to_string(x.cause()) + " "
                    + platform::sys::wide_to_utf8(x.descr())
                == text)
                sourced = x.source() == &r.source(opened);
        EXPECT_TRUE(sourced) << text << "\n" << testing::PrintToString(test_doubles::records(opened));
        // The values at the edge are gathered in one document, which is written once after the
        // loop.
        r.set(fine, r.held);
    }
    korda46t opened;
    load_document(opened, document(fine));
    // Other records may be present; only one about a field's range would mean that an edge value
    // was refused.
    for (std::string const& x : test_doubles::records(opened))
        EXPECT_EQ(x.find("Значение поля"), std::string::npos) << x;
    memory_controller ctl;
    ctl.mod = opened.mod().raw();
    opened.write(ctl);
    EXPECT_EQ(verify_error(opened, ctl), "no error");
    // A new configuration without the edits, so the values at the edge can come only from what is
    // read.
    korda46t back = configuration();
    back.read(ctl);
    for (row const& r : rows)
        EXPECT_EQ(r.get(back), r.held) << r.what;
}

// The error texts a validation of the whole configuration gives.
std::vector<std::wstring> validation_errors(korda46t const& d)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<std::wstring> out;
    for (auto const& r : v)
        if (r.type() == unit::validator::record::error)
            out.push_back(r.descr());
    return out;
}

void set_shift(korda46t& d, unsigned hours)
{
    // The settings are copied, changed and set as a whole, so all but the shift length stays as it
    // was.
    general g = d.gen();
    g.set_shift_len(hours);
    d.set_gen(g);
}

void set_protocol(korda46t& d, protocol_type_definition::value_type type)
{
    network_settings n = d.net();
    // Only the first external device changes; the copy of the network settings carries the others
    // along.
    n.ext_dev()[0].set_type(tagged_enum<protocol_type_definition>(type));
    d.set_net(n);
}

// A loop's stop time, the shift length and an external device's protocol in their bytes; a value
// the byte keeps validates and verifies after a write, any other is an error naming what it would
// read back as.
TEST(held_values, stop_time_shift_length_and_device_protocol_keep_only_what_their_bytes_hold)
{
    // A row has either a byte to look at or an error to expect. Rows with an error leave the
    // function empty, and calling an empty one throws, so the loop has to leave such rows before
    // it reads the byte.
    struct {
        char const* what;
        std::function<void(korda46t&)> edit;
        std::function<unsigned(korda46t const&)> byte; // the byte that keeps the value
        unsigned held;
        wchar_t const* error; // nullptr: kept
    } const cases[] = {
        {"stop time 0,3 s", [](korda46t& d) { d.regs()[0].set_stopt(0.3f); },
         [](korda46t const& d) {
             // Byte 67 of the loop's record holds the stop time in tenths, so 0,3 s is 3. A time
             // of 1,25 s would be 12,5 tenths and could only come back as 1,3, which the error
             // says.
             unsigned char r[108] = {};
             d.regs()[0].pack(r, sizeof r);
             return unsigned(r[67]);
         },
         3, nullptr},
        {"stop time 1,25 s", [](korda46t& d) { d.regs()[0].set_stopt(1.25f); }, nullptr, 0,
         L"Время стопа 1,25 не может храниться в контроллере: ближайшее значение 1,3"},
        {"stop time 0,75 s", [](korda46t& d) { d.regs()[0].set_stopt(0.75f); }, nullptr, 0,
         L"Время стопа 0,75 не может храниться в контроллере: ближайшее значение 0,8"},
        {"shift of 12 h", [](korda46t& d) { set_shift(d, 12); },
         [](korda46t const& d) { return (unsigned(d.gen().pack(d.profile(), d.version(), false)[4]) >> 5) & 3; }, 2,
         nullptr},
        {"no shift length", [](korda46t& d) { set_shift(d, 0); },
         [](korda46t const& d) { return (unsigned(d.gen().pack(d.profile(), d.version(), false)[4]) >> 5) & 3; }, 3,
         nullptr},
        {"shift of 11 h", [](korda46t& d) { set_shift(d, 11); }, nullptr, 0,
         L"Продолжительность смены 11 ч не может храниться в контроллере: допустимы 6, 8 и 12 ч"},
        {"MODBUS device", [](korda46t& d) { set_protocol(d, protocol_type_definition::modbus); },
         [](korda46t const& d) {
             // The lowest bit of the first byte tells the protocols apart, which leaves room for
             // two of them and none for a file.
             unsigned char b[6] = {};
             d.net().ext_dev()[0].pack(b);
             return unsigned(b[0]) & 1;
         },
         1, nullptr},
        {"device on a file", [](korda46t& d) { set_protocol(d, protocol_type_definition::datfile); }, nullptr, 0,
         L"Протокол .DAT-файл не может храниться в контроллере: допустимы КОРБАС и MODBUS"},
    };
    // What the edit adds to the errors of the configuration as it is.
    auto const added = [before = validation_errors(rich_config())](korda46t const& d) {
        // The errors that the configuration has without the edit are taken out, so that the rows
        // need not list them. They were gathered once, when the lambda was made.
        std::vector<std::wstring> after = validation_errors(d);
        std::erase_if(after, [&](auto const& e) { return std::ranges::find(before, e) != before.end(); });
        return after;
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        korda46t d = rich_config();
        c.edit(d);
        if (c.error) {
            // Exactly one new error, with the exact text: an edit that upset a second check would
            // show here.
            EXPECT_THAT(added(d), testing::ElementsAre(c.error));
            continue;
        }
        EXPECT_THAT(added(d), testing::IsEmpty());
        // The byte is checked apart from the verify, which would also pass if write and verify
        // shared the same wrong place.
        EXPECT_EQ(c.byte(d), c.held);
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);
        EXPECT_EQ(verify_error(d, ctl), "no error");
    }
}

// The direct channel of the first loop's indirect task lives in the second loop, as the page sets it
// and the second loop's record keeps it.
TEST(held_values, the_direct_channel_of_an_indirect_task_is_the_second_loops)
{
    // The loops get different direct channels, 5 in the first and 4 in the second, so that taking
    // one for the other shows in the check after the read.
    korda46t d = rich_config();
    d.regs()[0].set_schema(schema_type_definition::indirect);
    d.regs()[0].set_ratio_ref_chan(3);
    d.regs()[0].set_ratio_dir_chan(5);
    d.regs()[1].set_ratio_dir_chan(4);

    korda46t edited = d;
    edited.regs()[1].set_ratio_dir_chan(6);
    // The comparison has to see the second loop's direct channel, or an edit of it on the page
    // would not count as a change.
    EXPECT_FALSE(edited.regs() == d.regs()) << "a change of the document";

    memory_controller ctl;
    ctl.mod = d.mod().raw();
    d.write(ctl);
    korda46t back = rich_config();
    // Only the loops are read into a configuration that lacks these settings, so the 4 and the 3
    // come from the controller.
    back.regs().read(ctl);
    EXPECT_EQ(back.regs()[1].ratio_dir_chan(), 4u);
    EXPECT_EQ(back.regs()[0].ratio_ref_chan(), 3u);
    EXPECT_TRUE(back.regs() == d.regs()) << "read back as written";
}

// A controller whose external device differs: the verify names the device.
TEST(held_values, a_controller_with_another_external_device_fails_the_verify_naming_it)
{
    korda46t d = rich_config();
    memory_controller ctl;
    ctl.mod = d.mod().raw();
    d.write(ctl);
    // The length of the record depends on the profile and the version, and it serves twice: to
    // find the write in the log and to tell where the devices begin.
    unsigned const len = general::size(d.profile(), d.version());
    unsigned const devices = len == 72 ? 48 : 32;
    // A device takes 6 bytes, so this is the second byte of the second device. The message has to
    // count from 1 and name №2.
    ctl.mem[written_at(ctl, len) + devices + 6 + 1] ^= 0x04;
    EXPECT_EQ(verify_error(d, ctl), "Внешние устройства: ошибка верификации. Внешнее устройство №2 не совпадает");
}

} // namespace

} // namespace held_values_test
} // namespace k46_test
