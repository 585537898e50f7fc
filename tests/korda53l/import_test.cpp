// The older program's ".k53" files: hand-made files in CRLF and LF imported into documents equal to
// the reviewed ones, the conversions of their sections, and the files the importer refuses.
#include "helpers.hpp"

#include "common/comm/serial_link.hpp"
#include "common/s11n/ini.hpp"
#include "platform/sys/cp1251.hpp"
#include "platform/sys/utf8.hpp"
#include "family53/cyclogram.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/net_params.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace k53old_test {

namespace {

std::string lf(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// A stop asked at the stage of that label.
class stopping_hook : public sim::recording_hook {
public:
    explicit stopping_hook(std::wstring at = L"") : at_(std::move(at)) {}
    bool yield() override { return stop_; }
    void begin_stage(std::wstring const& t) override { stop_ = stop_ || (!at_.empty() && t == at_); }

private:
    std::wstring at_;
    bool stop_ = false;
};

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
    return dynamic_cast<korda53l const&>(*d);
}

// The document with its port names as "*": a port the system does not list becomes its first one.
std::string portless(std::string const& text)
{
    return std::regex_replace(text, std::regex(R"( port="[^"]*")"), R"( port="*")");
}

} // namespace

TEST(korda53l_import, the_importer_of_k53_files)
{
    importer const* imp = korda53l().imp();
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->file_ext(), L".k53");
    EXPECT_EQ(imp->file_descr(), L"Файлы конфигурации КОРДА-53.Л в формате программы ox");
}

TEST(korda53l_import, crlf_and_lf_files_give_the_reviewed_document)
{
    std::string const crlf = data_file("rich.k53");
    ASSERT_NE(crlf.find("\r\n"), std::string::npos);
    auto const a = imported(crlf);
    auto const b = imported(lf(crlf));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(sim::document(*a), sim::document(*b));
    expect_reviewed(portless(sim::document(*a)), "rich_import.oxf");

    // The document reopens equal.
    korda53l back;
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
    auto const ports = comm::serial_link::names();
    EXPECT_EQ(d.params().portname(), ports.empty() ? L"COM7" : ports.front()) << "COM7 is no port here";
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
    EXPECT_EQ(st.days().to_ulong(), 0x41u);
    EXPECT_EQ(st.jumps()[0].cause, 345u);
    EXPECT_EQ(st.jumps()[0].stage, 3u);
    EXPECT_EQ(st.jumps()[1].cause, 0u);
    EXPECT_EQ(st.maps()[0].chan(), 41u);
    EXPECT_EQ(st.maps()[0][0].time, (timestamp::time{10, 30, 5}));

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

TEST(korda53l_import, firmware_versions)
{
    std::string const bare = data_file("bare.k53");
    struct {
        char const* code;
        unsigned major, minor;
        wchar_t const* shown;
    } const cases[] = {{"0", 0, 65, L"1.00"}, {"1", 0, 66, L"1.01"}, {"2", 1, 66, L"2.01"},
                       {"3", 0, 67, L"1.02"}, {"4", 0, 68, L"1.03"}, {"9", 0, 70, L"1.05"}};
    for (auto const& c : cases) {
        std::string text = bare;
        std::string const key = "=7";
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
    ctl.set_dev(const_cast<korda53l*>(&d));
    d.write(ctl);
    korda53l back;
    back.read(ctl);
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
    EXPECT_EQ(d.mod().ver().minor, 70) << "1.05 for an unknown version";
    EXPECT_EQ(d.gen().net_params().addr(), 1u);
    EXPECT_EQ(d.gen().shift_len(), 6u);
    EXPECT_EQ(d.trends().size(), 72u);
    EXPECT_TRUE(d.ifaces().trend_screens.empty());
}

// Texts of any bytes and numbers beyond their fields still give a document that reopens equal.
TEST(korda53l_import, odd_values_reopen_equal)
{
    std::string text = lf(data_file("rich.k53"));
    auto put = [&](std::string const& from, std::string const& to) {
        std::size_t const at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // Markup characters; the reader refuses control characters.
    put("\xCD\xE0\xF1\xEE\xF1 3", "<&\"'>");
    put("=4\n\xCC\xE0\xF1", "=99999999999\n\xCC\xE0\xF1");
    put("\xCC\xE0\xF1\xF8\xF2\xE0\xE1 \xEF\xEE Y=3", "\xCC\xE0\xF1\xF8\xF2\xE0\xE1 \xEF\xEE Y=20");
    auto const d = imported(text);
    ASSERT_TRUE(d);
    korda53l back;
    sim::load_document(back, sim::document(*d));
    EXPECT_EQ(sim::document(back), sim::document(*d));
}

TEST(korda53l_import, files_it_refuses)
{
    std::string const good = lf(data_file("rich.k53"));
    // The file with one text replaced, both given in UTF-8.
    auto replaced = [&](std::string const& from, std::string const& to) {
        auto cp = [](std::string const& u) { return platform::sys::wide_to_cp1251(platform::sys::utf8_to_wide(u)); };
        std::string t = good;
        std::size_t const at = t.find(cp(from));
        EXPECT_NE(at, std::string::npos) << from;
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
        {replaced("Яркость=7", "Яркость=семь"), "cast_error"},
    };
    for (auto const& b : broken) {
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
        EXPECT_EQ(what, b.error);
    }
}

TEST(korda53l_import, a_stop_gives_no_device)
{
    std::string const text = data_file("rich.k53");
    for (wchar_t const* at : {L"Таймеры", L"Группы интерфейсов"}) {
        stopping_hook hook(at);
        EXPECT_EQ(imported(text, hook), nullptr);
    }
    sim::recording_hook plain;
    auto const d = imported(text, plain);
    ASSERT_TRUE(d);
    EXPECT_EQ(plain.log.front(), L"title Импорт конфигурации");
    EXPECT_EQ(plain.log.back(), L"end phase");
}

} // namespace k53old_test
