// The older program's ".k53" files: hand-made files in CRLF and LF imported into documents equal to
// the reviewed ones, the conversions of their sections, and the files the importer refuses.
#include "helpers.hpp"

#include "common/comm/serial_link.hpp"
#include "common/s11n/ini.hpp"
#include "platform/sys/cp1251.hpp"
#include "platform/sys/utf8.hpp"
#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/cyclogram.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/input_modules.hpp"
#include "family53/net_params.hpp"
#include "family53/output_modules.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace k53old_test {
namespace import_test {

namespace {

// Takes a copy and drops the carriage returns, which turns a CRLF file into the same file with LF.
std::string lf(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// A stop asked at the stage of that label.
class stopping_hook : public sim::recording_hook {
public:
    // An empty label never matches a stage, so the default hook lets the import run to its end.
    explicit stopping_hook(std::wstring at = L"") : at_(std::move(at)) {}
    bool yield() override { return stop_; }
    // Once set, the stop stays set through later stages: the importer may ask yield() at some
    // point after the stage has begun.
    void begin_stage(std::wstring const& t) override { stop_ = stop_ || (!at_.empty() && t == at_); }

private:
    std::wstring at_;
    bool stop_ = false;
};

// Reads the text through the importer of a new device. The result is null when the import was
// stopped or the file is for another controller; broken files throw instead.
std::unique_ptr<device> imported(std::string const& text, process_hook& hook)
{
    std::istringstream in(text);
    return korda53l().imp()->read_config(in, hook);
}

std::unique_ptr<device> imported(std::string const& text)
{
    stopping_hook hook;
    return imported(text, hook);
}

korda53l const& as_k53(std::unique_ptr<device> const& d)
{
    // The cast to a reference throws if the importer made a device of another class, and so fails
    // the test. The pointer must not be null.
    return dynamic_cast<korda53l const&>(*d);
}

// The document with its port names as "*": a port the system does not list becomes its first one.
std::string portless(std::string const& text)
{
    // The leading blank in the pattern keeps out attributes whose names merely end in "port".
    return std::regex_replace(text, std::regex(R"( port="[^"]*")"), R"( port="*")");
}

// The configuration written to a controller in memory and read back into `back`.
void write_and_read(korda53l const& d, memory_controller& ctl, korda53l& back)
{
    // The controller takes a pointer to a device it could change, hence the cast; the write itself
    // is called on a const device.
    ctl.set_dev(const_cast<korda53l*>(&d));
    d.write(ctl);
    back.read(ctl);
}

} // namespace

TEST(korda53l_import, the_importer_of_k53_files)
{
    importer const* imp = korda53l().imp();
    // Stops here if the device has no importer, before the pointer is used.
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->file_ext(), L".k53");
    EXPECT_EQ(imp->file_descr(), L"Файлы конфигурации КОРДА-53.Л в формате программы ox");
}

TEST(korda53l_import, crlf_and_lf_files_give_the_reviewed_document)
{
    std::string const crlf = data_file("rich.k53");
    // Makes sure the data file still has CRLF line ends. If it were saved with LF, both imports
    // below would read the same text and the comparison would prove nothing.
    ASSERT_NE(crlf.find("\r\n"), std::string::npos);
    auto const a = imported(crlf);
    auto const b = imported(lf(crlf));
    ASSERT_TRUE(a && b);
    // The two results are compared as whole documents with their port names; only the comparison
    // with the stored file has to hide them.
    EXPECT_EQ(sim::document(*a), sim::document(*b));
    expect_reviewed(portless(sim::document(*a)), "rich_import.oxf");

    // The document reopens equal.
    korda53l back;
    // A saved import must load into a new device and save as the same text, so nothing the
    // importer sets may be lost by the document.
    sim::load_document(back, sim::document(*a));
    EXPECT_EQ(sim::document(back), sim::document(*a));

    auto const bare = imported(data_file("bare.k53"));
    ASSERT_TRUE(bare);
    expect_reviewed(portless(sim::document(*bare)), "bare_import.oxf");
}

TEST(korda53l_import, conversions)
{
    auto const dev = imported(data_file("rich.k53"));
    korda53l const& d = as_k53(dev);
    EXPECT_EQ(d.params().addr(), 44u) << "the low 8 bits of 300";
    EXPECT_EQ(d.params().portname(), L"COM7") << "kept though this computer may lack it";
    EXPECT_EQ(d.params().type().value(), protocol_type_definition::korbus);
    EXPECT_FALSE(d.params().is_tcp_avail());

    modif const& m = d.mod();
    EXPECT_EQ(m.ver().major, 0);
    EXPECT_EQ(m.ver().minor, 68) << "1.03";
    EXPECT_FALSE(m.box());
    EXPECT_EQ(int(m.int_inps(1).value()), 7);
    EXPECT_EQ(int(m.ext_inps(0).value()), 44);
    EXPECT_EQ(int(m.ext_inps(1).value()), 0) << "an index beyond the table";
    EXPECT_EQ(int(m.int_outs(1).value()), 0);
    EXPECT_EQ(int(m.ext_etu(0).value()), 1);

    general const& g = d.gen();
    EXPECT_EQ(g.net_params().addr(), 31u);
    EXPECT_EQ(g.shift_len(), 8u);
    EXPECT_EQ(g.time_sync(), 15u);
    EXPECT_TRUE(g.is_ack_net());
    EXPECT_EQ(g.delays_on()[0].count(), 5u);
    EXPECT_EQ(g.delays_on()[1].count(), 5u);
    EXPECT_TRUE(g.delays_on()[1].is_coarse());
    EXPECT_EQ(g.delays_off()[3].count(), 12u);
    EXPECT_EQ(g.delays_off()[0].count(), 0u) << "a missing delay is 0";
    EXPECT_TRUE(d.cycle().is_enabled());
    EXPECT_TRUE(d.cycle().can_control());
    EXPECT_EQ(d.trends().size(), 48u);

    timer const& t = d.timers()[0];
    EXPECT_TRUE(t.is_enabled());
    EXPECT_EQ(t.chnum(), 12u);
    EXPECT_EQ(t.len().count(), 30u);
    EXPECT_TRUE(t.len().is_coarse());
    EXPECT_TRUE(t.front());

    EXPECT_TRUE(d.trends()[0].is_enabled());
    EXPECT_EQ(d.trends()[5].chan(), 7u);
    // Compared with the same trend of a new device: the importer changes only what a section
    // names.
    EXPECT_TRUE(d.trends()[4] == korda53l().trends()[4]) << "a missing section leaves the trend";

    extern_chan const& e = d.exts()[0];
    EXPECT_EQ(e.devnum(), 23u);
    EXPECT_EQ(e.devpos(), 5u);
    EXPECT_TRUE(e.is_inv());
    EXPECT_TRUE(e.is_arch());
    EXPECT_EQ(e.is_alarm(), korda53l().exts()[0].is_alarm());

    cyclogram::stage const& st = d.cycle()[0];
    EXPECT_EQ(st.length(), (timestamp::time{1, 30, 15}));
    EXPECT_EQ(st.start(), (timestamp::time{6, 45, 0}));
    // 0x41 has bits 0 and 6 set, so two days of the week are on.
    EXPECT_EQ(st.days().to_ulong(), 0x41u);
    EXPECT_EQ(st.jumps()[0].cause, 345u);
    EXPECT_EQ(st.jumps()[0].stage, 3u);
    EXPECT_EQ(st.jumps()[1].cause, 0u);
    EXPECT_EQ(st.maps()[0].chan(), 41u);
    EXPECT_EQ(st.maps()[0][0].time, (timestamp::time{10, 30, 5}));

    // A channel number keeps its value above 255, unlike the device address above, which is cut to
    // one byte.
    EXPECT_EQ(d.nets()[0].chan(), 300u);
    EXPECT_EQ(d.nets()[63].chan(), 12u);

    iface_groups const& gr = d.ifaces();
    EXPECT_EQ(gr.trend_screens.size(), 16u);
    EXPECT_EQ(gr.trend_screens[15].pos(), unit::korstr(L"Последний"));
    trend_group const& tg = gr.trend_screens[0];
    EXPECT_FALSE(tg.is_horz());
    EXPECT_EQ(tg.offset(), 20u);
    EXPECT_EQ(tg.scale(), 70u);
    EXPECT_EQ(int(tg.period().value()), 2);
    // Five slots are read one by one because the group has no conversion to a list. The zeros are
    // slots without a trend.
    EXPECT_EQ((std::vector<unsigned>{tg[0], tg[1], tg[2], tg[3], tg[4]}), (std::vector<unsigned>{1, 6, 0, 3, 0}));
    EXPECT_TRUE(gr.bar_screens[0].is_horz());
    EXPECT_EQ(gr.bar_screens[0][15], 16u) << "a group without the key is horizontal: 16 slots";
    EXPECT_EQ(gr.bar_screens[1][7], 8u);
    EXPECT_EQ(gr.bar_screens[1][8], 0u) << "a vertical group takes 8";
    value_group const& vg = gr.value_screens[0];
    EXPECT_EQ((std::vector<unsigned>{vg[0], vg[2], vg[3], vg[4]}), (std::vector<unsigned>{1, 3, 0, 0}))
        << "a word that is no number ends the list";
    EXPECT_EQ(gr.analog_screens[0][2], 14u);
    EXPECT_EQ(gr.analog_screens.size(), 1u);
}

// The sections of inputs, calculated channels and outputs, field by field.
TEST(korda53l_import, input_sections)
{
    auto const dev = imported(data_file("channels.k53"));
    ASSERT_TRUE(dev);
    korda53l const& d = as_k53(dev);
    korda53l fresh;
    // Gives the new device the same boards as the imported one. Without this its inputs could be
    // of other classes or counts, and the comparisons with defaults below would not match slot for
    // slot.
    fresh.set_mod(d.mod());
    using A = analog_input_definition;
    auto analog_of = [](korda53l const& k, unsigned m, unsigned i) -> analog_input const& {
        // A board hands out its inputs by their base class. The cast throws if the board holds
        // another kind, so a wrong modification fails the test at once.
        return dynamic_cast<analog_input const&>(k.inps()[m][i]);
    };
    auto analog = [&](unsigned m, unsigned i) -> analog_input const& { return analog_of(d, m, i); };
    auto contact = [&](unsigned m, unsigned i) -> discrete_input const& {
        return dynamic_cast<discrete_input const&>(d.inps()[m][i]);
    };

    // "тип" 5: a universal input becomes a current one standing in for a contact from the same section.
    analog_input const& valve = analog(0, 0);
    EXPECT_EQ(valve.posit(), unit::korstr(L"Клапан"));
    EXPECT_EQ(valve.type().value(), A::cur);
    // Asserted, because the contact's settings are reached through dsc() in the lines below.
    ASSERT_TRUE(valve.is_discrete());
    EXPECT_TRUE(valve.dsc()->is_nz());
    EXPECT_EQ(valve.dsc()->limit().value(), limit_definition::HH);
    EXPECT_EQ(valve.dsc()->limit_val(), L"12,5");
    EXPECT_EQ(valve.dsc()->butt(), 1u) << "button 0 of the file is the first";
    EXPECT_EQ(valve.sc(), scale(4.f, 20.f));
    EXPECT_TRUE(valve.lim(limit_definition::H).is_enabled());
    EXPECT_EQ(float(valve.lim(limit_definition::H).value()), 15.f);

    analog_input const& steam = analog(0, 1);
    EXPECT_TRUE(steam.is_enabled());
    EXPECT_EQ(steam.posit(), unit::korstr(L"Пар"));
    EXPECT_EQ(steam.eu(), 4u);
    EXPECT_EQ(steam.del_on(), 2u);
    EXPECT_EQ(steam.del_off(), 1u);
    EXPECT_TRUE(steam.is_arch());
    EXPECT_FALSE(steam.is_alarm());
    EXPECT_TRUE(steam.is_self());
    EXPECT_EQ(steam.led(), 3u);
    // One number of the file holds both the screen and its number: 43 & 7 is 3, the kind of
    // screen, and 43 >> 3 is 5, the group on it.
    EXPECT_EQ(steam.alarm_type().value(), display_type_definition::analog) << "43: bits 0-2";
    EXPECT_EQ(steam.alarm_num(), 5u) << "43: bits 3-7";
    EXPECT_EQ(steam.type().value(), A::tr3);
    EXPECT_EQ(int(steam.tr3_calibr().value()), 1);
    EXPECT_EQ(steam.adc(), 2u);
    EXPECT_TRUE(steam.is_break());
    EXPECT_EQ(steam.m(), -5);
    EXPECT_EQ(steam.n(), 7);
    EXPECT_EQ(steam.filter(), 12u);
    EXPECT_TRUE(steam.hyster());
    EXPECT_EQ(float(steam.hyster_value()), 2.5f);
    EXPECT_EQ(steam.sc(), scale(-50.f, 150.f));
    EXPECT_EQ(steam.lim(limit_definition::LL), limit(true, -40.f));
    EXPECT_EQ(steam.lim(limit_definition::L), limit(true, -10.f)) << "уставкаL is not уставкаl";
    // Limits are checked both ways: the ones the section names are on with their values, and this
    // one is off.
    EXPECT_FALSE(steam.lim(limit_definition::HH).is_enabled());
    EXPECT_EQ(steam.stat().value(), stat_definition::avg);

    // "тип" 6 and 12: only the keys every channel has.
    for (unsigned i : {2u, 3u}) {
        EXPECT_TRUE(analog(0, i).is_enabled()) << i;
        EXPECT_EQ(analog(0, i).type().value(), A::tp) << i;
        EXPECT_EQ(analog(0, i).filter(), 0u) << i;
        // The scale is compared with that of a new device to show that keys meant for other types
        // were not applied.
        EXPECT_EQ(analog(0, i).sc(), analog_of(fresh, 0, i).sc()) << i;
    }
    EXPECT_EQ(analog(0, 2).posit(), unit::korstr(L"Шесть"));

    analog_input const& current = analog(0, 4);
    EXPECT_EQ(current.type().value(), A::cur);
    EXPECT_EQ(int(current.curr_calibr().value()), 1);
    EXPECT_TRUE(current.is_square());
    EXPECT_EQ(current.oversize(), scale(0.5f, 1.2f));

    // A board of resistance inputs keeps its type; the calibration is its own type's only.
    EXPECT_FALSE(analog(1, 0).is_uni());
    EXPECT_EQ(int(analog(1, 0).tr3_calibr().value()), 1);
    EXPECT_EQ(analog(1, 1).type().value(), A::tr3);
    // This input must keep the calibration of a new device, while its neighbour above took one
    // from the file.
    EXPECT_EQ(analog(1, 1).tr3_calibr(), analog_of(fresh, 1, 1).tr3_calibr());
    EXPECT_EQ(float(analog(1, 1).sc().high()), 300.f);
    EXPECT_EQ(analog(1, 2).type().value(), A::tr3);
    // The contact's settings are present though the input does not act as a contact: dsc() being
    // set and is_discrete() are separate things, and code that uses one must not assume the other.
    ASSERT_TRUE(analog(1, 2).dsc());
    EXPECT_EQ(analog(1, 2).dsc()->butt(), 5u);
    EXPECT_FALSE(analog(1, 2).is_discrete()) << "a resistance input stays one";

    discrete_input const& first = contact(2, 0);
    EXPECT_TRUE(first.is_nz());
    EXPECT_EQ(first.limit().value(), limit_definition::HH);
    EXPECT_EQ(first.limit_val(), L"ab");
    EXPECT_TRUE(first.is_moto());
    EXPECT_EQ(first.butt(), 1u);
    EXPECT_EQ(contact(2, 15).posit(), unit::korstr(L"Последний"));
    EXPECT_EQ(contact(2, 15).butt(), 0u) << "no key, no button";
    EXPECT_FALSE(contact(3, 7).is_enabled());
    // A disabled input still takes its other keys, so switching it on later finds the button in
    // place.
    EXPECT_EQ(contact(3, 7).butt(), 8u);
    EXPECT_TRUE(contact(3, 6) == fresh.inps()[3][6]) << "a missing section leaves the input";
}

TEST(korda53l_import, calculated_channel_sections)
{
    auto const dev = imported(data_file("channels.k53"));
    ASSERT_TRUE(dev);
    korda53l const& d = as_k53(dev);

    calc_input const& flow = d.calcs()[0];
    EXPECT_TRUE(flow.is_enabled());
    EXPECT_EQ(flow.posit(), unit::korstr(L"Расход"));
    EXPECT_EQ(flow.type().value(), calc_type_definition::fml);
    EXPECT_EQ(flow.formula().text(), L"SIN(I1.2;0,5)");
    EXPECT_EQ(flow.sc(), scale(0.f, 100.f)) << "Шкала replaces шкала";
    // Each set point in the limit of its name; the ones the file lacks are off.
    EXPECT_EQ(flow.lim(limit_definition::L), limit(true, 2.5f));
    // The four limits are checked by name, since a mistake in matching L with LL or H with HH
    // would put a value in a neighbour's place.
    EXPECT_EQ(flow.lim(limit_definition::HH), limit(true, 90.f));
    EXPECT_FALSE(flow.lim(limit_definition::LL).is_enabled());
    EXPECT_FALSE(flow.lim(limit_definition::H).is_enabled());
    EXPECT_EQ(float(flow.init_value()), 1.5f);
    EXPECT_EQ(flow.stat().value(), stat_definition::sums) << "Хозучет replaces хозучет";
    EXPECT_EQ(flow.alarm_type().value(), display_type_definition::trends) << "Тип экрана сигнализации replaces";
    EXPECT_EQ(flow.alarm_num(), 2u);

    // 9: a task of 3 points; 15 s in tenths, 30 s in steps of 5 s.
    calc_input const& timed = d.calcs()[1];
    EXPECT_EQ(timed.type().value(), calc_type_definition::task);
    // The text stays empty when the length given is 0, whatever else the section has.
    EXPECT_TRUE(timed.formula().text().empty()) << "a formula of length 0";
    calc_task const& task = timed.task();
    ASSERT_EQ(task.size(), 3u);
    EXPECT_FALSE(task[0].slow);
    // The slow flag chooses the unit of the code: 15 s is 150 tenths, and 30 s on the slow scale
    // is 30 / 5 = 6. The two fields have to be read together.
    EXPECT_EQ(task[0].code, 150u);
    EXPECT_TRUE(task[1].slow);
    EXPECT_EQ(task[1].code, 6u);
    EXPECT_EQ(task[2].code, 1u);
    EXPECT_EQ(float(task[0].value), 1.5f);
    EXPECT_EQ(float(task[1].value), 2.f);
    EXPECT_EQ(float(task[2].value), 0.f) << "no value in the file";

    // 14: a table of 5 points; a word that is no number ends the values.
    calc_input const& table = d.calcs()[2];
    EXPECT_EQ(table.type().value(), calc_type_definition::tbl);
    EXPECT_TRUE(table.table().out_break());
    // The number of points does not come from the values found: the list breaks off after three,
    // yet the table has five points and the fourth is 0.
    ASSERT_EQ(table.table().size(), 5u);
    EXPECT_EQ((std::vector<float>{float(table.table()[0]), float(table.table()[1]), float(table.table()[2]),
                                  float(table.table()[3])}),
              (std::vector<float>{1.f, 2.5f, 3.f, 0.f}));
    EXPECT_EQ(table.formula().text(), L"COS(P)") << "10 bytes asked, 4 given";

    calc_input const& off = d.calcs()[3];
    EXPECT_FALSE(off.is_enabled());
    // A channel without a task or table of its own still has one point in the first and two in the
    // second, not empty lists.
    EXPECT_EQ(off.task().size(), 1u);
    EXPECT_EQ(off.table().size(), 2u);
    EXPECT_TRUE(d.calcs()[4] == korda53l().calcs()[4]);

    korda53l back;
    // The formulas, tasks and tables must also survive saving and loading, which the field checks
    // above do not show.
    sim::load_document(back, sim::document(d));
    EXPECT_EQ(sim::document(back), sim::document(d)) << "the document reopens equal";
}

TEST(korda53l_import, output_sections)
{
    auto const dev = imported(data_file("channels.k53"));
    ASSERT_TRUE(dev);
    korda53l const& d = as_k53(dev);
    using O = out_type_definition;
    // Packs one output as the controller stores it. The device is passed along because the record
    // depends on the channels it has.
    auto record = [&](output const& o) {
        bytes r(output::record_size());
        o.pack(r.data(), r.size(), d);
        return r;
    };

    output const& pump = d.outs()[0][0];
    EXPECT_TRUE(pump.is_enabled());
    EXPECT_EQ(pump.posit(), unit::korstr(L"Насос"));
    EXPECT_EQ(pump.type().value(), O::discrete) << "3 in the file";
    EXPECT_TRUE(pump.is_arch());
    EXPECT_TRUE(pump.is_alarm());
    EXPECT_TRUE(pump.is_invers());
    EXPECT_EQ(pump.del_on().count(), 44u) << "the low 8 bits of 300";
    EXPECT_TRUE(pump.del_on().is_coarse());
    EXPECT_EQ(pump.del_off().count(), 7u);
    EXPECT_FALSE(pump.del_off().is_coarse());
    EXPECT_EQ(pump.signal().value(), signal_type_definition::sound);
    // An index outside the table gives a valid setting and no error. The light signal of the next
    // output is chosen in the same way.
    EXPECT_EQ(pump.stop().value(), stop_type_definition::impulse) << "5 is beyond the table";
    EXPECT_EQ(pump.butt(), 3u);
    EXPECT_TRUE(pump.is_confirm());
    EXPECT_TRUE(pump.is_memblock());
    EXPECT_EQ(pump.fml(0).type().value(), formula_type_definition::e);
    EXPECT_EQ(pump.fml(1).type().value(), formula_type_definition::e) << "3 in a regulating output";
    // Terms of a formula are found by channel number, not by board and slot, so the numbers are
    // worked out first.
    unsigned const steam = channel::as_inp(0, 1).number();
    unsigned const valve = channel::as_inp(0, 0).number();
    // The low bits stand for the limits, LL being bit 0 and H bit 2, which gives 0x05. A contact
    // has a bit of its own, 0x10.
    EXPECT_EQ(pump.fml(0)[0][steam], 0x05) << "LL and H";
    EXPECT_EQ(pump.fml(1)[0][valve], 0x10) << "a contact, in the second slot";
    // The record holds the bits as the file had them.
    bytes const r = record(pump);
    // The record has four bits for a channel, two channels to a byte, from byte 16 on. Input 1
    // takes the upper half, so LL and H, 5, show as 0x50. The second formula starts at byte 290,
    // where input 0 has the lower half; a contact, 0x10 in memory, is stored there as bit 0.
    EXPECT_EQ(r[16], 0x50);
    EXPECT_EQ(r[290], 0x01);

    output const& alarm = d.outs()[0][1];
    EXPECT_EQ(alarm.type().value(), O::signal);
    EXPECT_EQ(alarm.signal().value(), signal_type_definition::light) << "2 is beyond the table";
    EXPECT_EQ(alarm.stop().value(), stop_type_definition::permanent);
    EXPECT_EQ(alarm.butt(), 1u) << "no key: the first button, which the record can hold";
    EXPECT_EQ(alarm.fml(0).type().value(), formula_type_definition::d);
    // Asserted first, because the bytes from 16 on have a different meaning for an algorithm than
    // for a set of terms.
    ASSERT_TRUE(alarm.is_algo(0));
    bytes const a = record(alarm);
    EXPECT_EQ((bytes(a.begin() + 16, a.begin() + 21)), (bytes{0x00, 0x05, 0x20, 0xE6, 0x01}))
        << "\"или\" of input 01.05 at L and block 0";

    // A discrete external channel's term, read as one with the channel's type from its section.
    output const& ext = d.outs()[0][2];
    EXPECT_EQ(ext.fml(0)[0][channel::as_extrn(1).number()], 0x10);
    // The record keeps all four bits the file gave, while the formula above shows just the
    // contact's bit for the same channel.
    EXPECT_EQ(record(ext)[16 + 54] & 0xF0, 0xF0);

    output const& start = d.outs()[1][9];
    EXPECT_EQ(start.type().value(), O::start);
    // The file gives three digits, but a contact has one state to test, so one bit is left both in
    // the formula and in the record.
    EXPECT_EQ(start.fml(0)[0][valve], 0x10) << "\"101\": bit 0, a contact's only bit";
    EXPECT_EQ(record(start)[16], 0x01);
    // The last output of the fifth board, to show that sections are matched up to the far end and
    // not just on the first boards.
    output const& last = d.outs()[4][19];
    EXPECT_EQ(last.posit(), unit::korstr(L"Крайний"));
    EXPECT_EQ(last.type().value(), O::block);
    EXPECT_TRUE(d.outs()[0][3] == korda53l().outs()[0][3]);

    // The counts are asserted before the module and its outputs are indexed.
    ASSERT_EQ(d.outs().asize(), 1u);
    analog_output_module const& aouts = d.outs().aouts(0);
    ASSERT_EQ(aouts.size(), 8u);
    EXPECT_TRUE(aouts[0].is_enabled());
    EXPECT_EQ(aouts[0].chan(), 2u);
    EXPECT_FALSE(aouts[1].is_enabled());
    EXPECT_EQ(aouts[1].chan(), 0u);
    EXPECT_EQ(aouts[7].chan(), 0u);
    EXPECT_TRUE(aouts[7].is_enabled());

    // The whole configuration through a controller reads back equal.
    memory_controller ctl(d.raw_mod());
    korda53l back;
    write_and_read(d, ctl, back);
    EXPECT_TRUE(back.inps() == d.inps());
    EXPECT_TRUE(back.calcs() == d.calcs());
    EXPECT_TRUE(back.outs() == d.outs());
    // Verifies the imported device against the same memory, so the comparison used on real
    // exchanges must accept what the write made.
    EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error");
}

TEST(korda53l_import, firmware_versions)
{
    std::string const bare = data_file("bare.k53");
    struct {
        // The codes do not follow the order of the versions: 2 is 2.01 and stands between 1.01 and
        // 1.02. The shown text is major + 1 and minor - 65, so 0 and 68 give 1.03, and 1 and 66
        // give 2.01.
        char const* code;
        unsigned major, minor;
        wchar_t const* shown;
    } const cases[] = {{"0", 0, 65, L"1.00"}, {"1", 0, 66, L"1.01"}, {"2", 1, 66, L"2.01"},
                       {"3", 0, 67, L"1.02"}, {"4", 0, 68, L"1.03"}, {"9", 0, 70, L"1.05"}};
    for (auto const& c : cases) {
        // A new copy for each case, since the replacement below edits the text.
        std::string text = bare;
        std::string const key = "=7";
        // Replaces the first "=7" of the file, which has to be the version's. A key with such a
        // value added above it in the data file would be changed instead.
        text.replace(text.find(key), key.size(), std::string("=") + c.code);
        auto const dev = imported(text);
        ASSERT_TRUE(dev) << c.code;
        modif const& m = as_k53(dev).mod();
        EXPECT_EQ(m.ver().major, c.major) << c.code;
        EXPECT_EQ(m.ver().minor, c.minor) << c.code;
        EXPECT_EQ(m.ver_str(), c.shown);
    }
}

// The imported configuration written to a controller reads back equal and verifies.
TEST(korda53l_import, imported_configuration_through_a_controller)
{
    auto const dev = imported(data_file("rich.k53"));
    korda53l const& d = as_k53(dev);
    memory_controller ctl(d.raw_mod());
    korda53l back;
    write_and_read(d, ctl, back);
    // The parts are compared one at a time, so a failure names the part that was lost. The trends
    // are left out of this list and are covered by the verification at the end.
    EXPECT_TRUE(back.mod() == d.mod());
    EXPECT_TRUE(back.gen() == d.gen());
    EXPECT_TRUE(back.exts() == d.exts());
    EXPECT_TRUE(back.timers() == d.timers());
    // Trend texts come back as the controller holds them; the verification compares them so.
    EXPECT_TRUE(back.nets() == d.nets());
    EXPECT_TRUE(back.cycle() == d.cycle());
    EXPECT_TRUE(back.ifaces() == d.ifaces());
    EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error");
}

TEST(korda53l_import, bare_file_defaults)
{
    auto const dev = imported(data_file("bare.k53"));
    korda53l const& d = as_k53(dev);
    // The file's own code is not in the table of versions and gives the same version as code 9.
    EXPECT_EQ(d.mod().ver().minor, 70) << "1.05 for an unknown version";
    EXPECT_EQ(d.gen().net_params().addr(), 1u);
    EXPECT_EQ(d.gen().shift_len(), 6u);
    // Without a count in the file there are 72 trends; the fuller file sets 48.
    EXPECT_EQ(d.trends().size(), 72u);
    EXPECT_TRUE(d.ifaces().trend_screens.empty());
}

// Texts of any bytes and numbers beyond their fields still give a document that reopens equal.
TEST(korda53l_import, odd_values_reopen_equal)
{
    // The line ends are made LF first, because one of the patterns below contains a line break and
    // would not be found in a CRLF text.
    std::string text = lf(data_file("rich.k53"));
    auto put = [&](std::string const& from, std::string const& to) {
        std::size_t const at = text.find(from);
        // A failed assertion leaves just this lambda, and the test goes on. It still keeps replace
        // from being called with npos, which would throw.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // Puts characters with a meaning in markup, a control character and the highest byte into a
    // name, so saving has to escape them and loading has to restore them.
    put("\xCD\xE0\xF1\xEE\xF1 3", "<&\"\x7F\xFF'>");
    // A number too large for 32 bits. The import may alter it, but must still give a document that
    // loads.
    put("=4\n\xCC\xE0\xF1", "=99999999999\n\xCC\xE0\xF1");
    put("\xCC\xE0\xF1\xF8\xF2\xE0\xE1 \xEF\xEE Y=3", "\xCC\xE0\xF1\xF8\xF2\xE0\xE1 \xEF\xEE Y=20");
    auto const d = imported(text);
    ASSERT_TRUE(d);
    korda53l back;
    sim::load_document(back, sim::document(*d));
    // The test does not say what the odd values become, just that saving, loading and saving again
    // gives the same text.
    EXPECT_EQ(sim::document(back), sim::document(*d));
}

// An algorithm whose record names no channel of this controller in a block's argument: the text
// writes it as none and the document opens again.
TEST(korda53l_import, an_operand_naming_no_channel_reopens_as_none)
{
    auto const d = imported(data_file("nameless_operand.k53"));
    ASSERT_TRUE(d);
    output const& o = as_k53(d).outs()[0][1];
    ASSERT_TRUE(o.is_algo(0));
    // An argument holds the channel number plus one, with 0 for none. This one is not 0, yet the
    // channel it leads to has no name.
    EXPECT_EQ(channel(int(o.alg(0)[0].args[1].value) - 1).global_name(), L"");
    // The text writes the nameless argument as 0, which the parser accepts; an empty name would
    // leave a gap in the argument list.
    EXPECT_EQ(o.alg(0).str(), L"Алг 1(Вход 01.10 [H] или 0)");
    korda53l back;
    ASSERT_NO_THROW(sim::load_document(back, sim::document(*d)));
    EXPECT_EQ(sim::document(back), sim::document(*d));
    // Opening the document again turns the argument into a real 0, so the value differs from the
    // imported one though the texts are equal.
    EXPECT_EQ(back.outs()[0][1].alg(0)[0].args[1].value, 0u);
}

TEST(korda53l_import, files_it_refuses)
{
    std::string const good = lf(data_file("rich.k53"));
    // The file with one text replaced, both given in UTF-8.
    auto replaced = [&](std::string const& from, std::string const& to) {
        // The file is in code page 1251 and the literals here are UTF-8, so both texts are
        // converted before the search; otherwise no Cyrillic text would be found.
        auto cp = [](std::string const& u) { return platform::sys::wide_to_cp1251(platform::sys::utf8_to_wide(u)); };
        std::string t = good;
        std::size_t const at = t.find(cp(from));
        EXPECT_NE(at, std::string::npos) << from;
        // If the text is not found the good file is returned unchanged. It then imports without an
        // error, so the case fails as well and does not pass by chance.
        return at == std::string::npos ? t : t.replace(at, cp(from).size(), cp(to));
    };
    // Another controller: no device and no error, so that other importers may try.
    for (std::string const& t : {replaced("53L", "53l"), replaced("53L", "53L2"),
                                 replaced("контроллера=1", "контроллера=2"), replaced("Тип КОРДЫ=53L", "Тип=53L")})
        EXPECT_EQ(imported(t), nullptr) << t.substr(0, 60);

    struct {
        std::string text;
        std::string error;
    } const broken[] = {
        {replaced("[Параметры]", "[Прочее]"), "no_child"},       {replaced("[Общие]", "[Общее]"), "no_child"},
        {replaced("[Сетевые параметры]", "[Сеть]"), "no_child"}, {replaced("Яркость=7", "Яркость 7"), "read_error"},
        {replaced("Яркость=7", "Яркость=семь"), "cast_error"},   {replaced("Насос 3", "Насос\x01 3"), "read_error"},
    };
    for (auto const& b : broken) {
        // Stays as it is when the import returns normally, so a file that should be refused but is
        // accepted shows up in the comparison. An exception of any other type leaves the loop and
        // fails the test.
        std::string what = "no error";
        try {
            imported(b.text);
        } catch (s11n::storage::no_child const&) {
            what = "no_child";
        } catch (s11n::ini::read_error const&) {
            what = "read_error";
        } catch (s11n::storage::cast_error const&) {
            what = "cast_error";
        }
        // The kind of error tells the cause: no_child for a missing section, read_error for a line
        // or character the parser rejects, cast_error for a value that is not a number.
        EXPECT_EQ(what, b.error);
    }
}

TEST(korda53l_import, a_stop_gives_no_device)
{
    std::string const text = data_file("rich.k53");
    // Stops at four different stages, since a device that is partly filled must not be handed out
    // wherever the stop comes. A stop is no error: the result is null and nothing is thrown.
    for (wchar_t const* at : {L"Входы", L"Выходы", L"Таймеры", L"Группы интерфейсов"}) {
        stopping_hook hook(at);
        EXPECT_EQ(imported(text, hook), nullptr);
    }
    // The same text with a hook that asks for no stop: it proves that the nulls above came from
    // the stop, and that the progress reports are opened with a title and closed at the end.
    sim::recording_hook plain;
    auto const d = imported(text, plain);
    ASSERT_TRUE(d);
    EXPECT_EQ(plain.log.front(), L"title Импорт конфигурации");
    EXPECT_EQ(plain.log.back(), L"end phase");
}

} // namespace import_test
} // namespace k53old_test
