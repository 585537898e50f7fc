// The КОРДА-42.Т device: identity, the modification image, documents, and the records of every
// unit at this type's addresses and sizes.
#include "helpers.hpp"

#include "common/s11n/storage.hpp"
#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k42t_test {
namespace device_test {

namespace {

// Matches a whole log line, so address and length must both be exact: one block written in two
// parts, or two blocks written as one, does not count.
bool wrote(memory_controller const& c, unsigned addr, unsigned len)
{
    return std::ranges::find(c.log, "write " + std::to_string(addr) + " " + std::to_string(len)) != c.log.end();
}

// Keeps the document order and repeated names, which the callers compare directly.
std::vector<std::wstring> child_names(s11n::storage const& node)
{
    std::vector<std::wstring> out;
    for (auto const& c : node)
        out.push_back(c.name());
    return out;
}

} // namespace

TEST(korda42t_device, identity)
{
    korda42t const d;
    EXPECT_EQ(d.class_name(), L"korda42t");
    EXPECT_EQ(text(d.descr()), "КОРДА-42.Т");
    // The own board's code 30 is shown as 31, while an absent second board stays 0. The raw image
    // below holds the codes themselves, 0x1E being 30.
    EXPECT_EQ(text(d.name()), "КОРДА-42.Т-31 0");
    EXPECT_EQ(text(d.mod().ver_str()), "1.02");
    EXPECT_EQ(d.params().avail_types(), 3u) << "korbus and Modbus only";
    EXPECT_EQ(d.raw_mod(), (bytes{0x6B, 0x01, 0x02, 0x42, 0x1E, 0x00, 0x00, 0x00}));
    std::wstring const passwords{d.default_pass_char(0), d.default_pass_char(1), d.default_pass_char(2)};
    EXPECT_EQ(passwords, L"321");
    EXPECT_EQ(d.profile().tabs.size(), 7u);
    EXPECT_EQ(std::ranges::find(d.profile().tabs, "cycle"), d.profile().tabs.end());
}

TEST(korda42t_device, modification_images)
{
    // Rows that expect an error carry zeros for the boards, which the loop never compares. The
    // image gives the version in its third byte and the boards in the fifth and sixth. The top bit
    // of a board byte is ignored, 0x9E reading as 30 and 0xA9 as 41, and codes 5 and 7 also come
    // out as 30 and 41. Four bytes are enough to read; three are refused.
    struct row {
        bytes id;
        char const* version; // or the error
        unsigned own, bus;
    } const rows[] = {
        {{0x6B, 0x01, 0x01, 0x42}, "1.01", 0, 0},
        {{0x6B, 0x01, 0x00, 0x42, 0x1E, 0x2A}, "1.00", 30, 42},
        {{0x6B, 0x01, 0x02, 0x42, 0x9E, 0xA9}, "1.02", 30, 41},
        {{0x6B, 0x01, 0x02, 0x42, 0x05, 0x07}, "1.02", 30, 41},
        {{0x6B, 0x01, 0x03, 0x42, 0x1E, 0x29},
         "Модификация: ошибка извлечения конфигурации. Неподдерживаемая версия контроллера 3.01",
         0,
         0},
        {{0x6B, 0x02, 0x01, 0x42},
         "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера",
         0,
         0},
        {{0x4B, 0x01, 0x01, 0x42},
         "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера",
         0,
         0},
        {{0x6B, 0x01, 0x01}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация", 0, 0},
    };
    for (auto const& r : rows) {
        korda42t d;
        memory_controller c(d);
        c.mod = r.id;
        // m starts from a new device with board 30, so the zeros expected of a four-byte image
        // show that the read replaces the old boards and does not leave them standing.
        modif m = d.mod();
        std::string const error = error_of([&] { m.read(c); });
        if (error != "no error") {
            EXPECT_EQ(error, r.version) << testing::PrintToString(r.id);
            continue;
        }
        EXPECT_EQ(text(m.ver_str()), r.version) << testing::PrintToString(r.id);
        EXPECT_EQ(m.int_inps(0), r.own) << testing::PrintToString(r.id);
        EXPECT_EQ(m.ext_inp(), r.bus) << testing::PrintToString(r.id);
    }
}

TEST(korda42t_device, modification_write_and_document)
{
    korda42t d;
    modif m = d.mod();
    // The modification itself accepts an own board of 0; the refusal comes from the device when it
    // is given such a modification.
    m.set_int_inps(0, 0);
    m.set_ext_inp(42);
    memory_controller c(d);
    m.write(c);
    // One byte for each board, the own one first: 0, then 42 as 0x2A.
    EXPECT_EQ(mem(c, 1567, 2), (bytes{0x00, 0x2A}));
    EXPECT_TRUE(wrote(c, 1567, 2));
    EXPECT_EQ(text(m.str()), "КОРДА-42.Т-0 42");

    s11n::storage doc(nullptr, L"modif");
    d.mod().save(doc);
    // The document holds the shown number, 31 for code 30, and loading takes the one off again.
    // The second board has no such shift: 42 is saved and loaded as 42.
    EXPECT_EQ(doc.get_child(L"int_inp").value(), L"31");
    EXPECT_EQ(doc.get_child(L"ext_inp").value(), L"0");
    doc.get_child(L"ext_inp").set_value(L"42");
    modif back = d.mod();
    back.load(doc);
    EXPECT_EQ(back.int_inps(0), 30u);
    EXPECT_EQ(back.ext_inp(), 42u);
    doc.get_child(L"ext_inp").set_value(L"44");
    EXPECT_THROW(back.load(doc), unit::load_error) << "a board of another type";
}

TEST(korda42t_device, documents_hold_its_units_in_order)
{
    korda42t const d = rich_config(2);
    s11n::storage doc(nullptr, L"ordik");
    d.save(doc);
    EXPECT_EQ(child_names(doc),
              (std::vector<std::wstring>{L"device", L"params", L"fileversion", L"fileversion", L"modif", L"general",
                                         L"inputs", L"outputs", L"calcs", L"regulators", L"trends"}));
    EXPECT_EQ(child_names(doc.get_child(L"outputs")), std::vector<std::wstring>{L"module"});
    EXPECT_EQ(child_names(doc.get_child(L"calcs")).size(), 3u);
    EXPECT_EQ(child_names(doc.get_child(L"regulators")).size(), 2u);
    EXPECT_EQ(child_names(doc.get_child(L"trends")), std::vector<std::wstring>(6, L"trend"));
    s11n::storage const& gen = doc.get_child(L"general");
    EXPECT_EQ(gen.find(L"blocks"), gen.end());
    EXPECT_EQ(gen.find(L"button"), gen.end());

    // The units are compared one by one so that a failure names the unit that was lost; the
    // document text is compared last, over the whole device.
    korda42t back;
    sim::load_document(back, sim::document(d));
    EXPECT_EQ(back.mod(), d.mod());
    EXPECT_EQ(back.inps(), d.inps());
    EXPECT_EQ(back.outs(), d.outs());
    EXPECT_EQ(back.calcs(), d.calcs());
    EXPECT_EQ(back.regs(), d.regs());
    EXPECT_EQ(back.trends(), d.trends());
    EXPECT_EQ(sim::document(back), sim::document(d));
}

TEST(korda42t_device, documents_of_one_or_two_file_versions_load_and_save_two)
{
    // As older documents carry it, as an attribute, and as a saved one carries it twice.
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ordik device=\"korda42t\"";
    // The version attributes are the image bytes in decimal: 107 is 0x6B and 66 is 0x42. verpo 1
    // is what makes the version v1_1 below.
    const std::string body =
        "<modif int_inp=\"31\" ext_inp=\"41\"><version sign=\"107\" type=\"1\" verpo=\"1\" "
        "modpo=\"66\"/></modif><general light_delay=\"45\"/>";
    // The head is left without its closing bracket so that the first document can add the file
    // version as an attribute; the second carries it as two elements and the third not at all. All
    // three must save two.
    const std::string documents[] = {
        head + " fileversion=\"1.0.2.7\">" + body + "</ordik>",
        head + "><fileversion>1.0.2.7</fileversion><fileversion>1.0.2.7</fileversion>" + body + "</ordik>",
        head + ">" + body + "</ordik>",
    };
    for (const auto& text : documents) {
        korda42t d;
        ASSERT_NO_THROW(sim::load_document(d, text)) << text;
        EXPECT_EQ(d.mod().ext_inp(), 41u) << text;
        EXPECT_EQ(d.mod().ver(), ::korda42t::v1_1) << text;
        EXPECT_EQ(d.gen().light_delay(), 45u) << text;
        s11n::storage doc(nullptr, L"ordik");
        d.save(doc);
        const auto names = child_names(doc);
        EXPECT_EQ(std::count(names.begin(), names.end(), L"fileversion"), 2) << text;
        EXPECT_EQ(names[2], L"fileversion");
        EXPECT_EQ(names[3], L"fileversion");
        // std::next reaches the second file version only because the two stand side by side, as
        // the checks on names[2] and names[3] expect.
        EXPECT_EQ(doc.get_child(L"fileversion").value(), std::next(doc.find(L"fileversion"))->value());
    }
}

TEST(korda42t_device, documents_number_channels_as_the_controller)
{
    korda42t d = rich_config(2);
    s11n::storage doc(nullptr, L"ordik");
    d.save(doc);
    // Gives the channel text of the trend at place i, counted from zero. The caller must stay
    // within the six trends, since nothing stops the iterator at the end.
    auto trend = [&doc](unsigned i) {
        auto it = doc.get_child(L"trends").begin();
        std::advance(it, i);
        return it->get_child(L"chan").value();
    };
    EXPECT_EQ(trend(0), L"1");
    // The numbers run on through the units: three calculated channels from 24, nine outputs from
    // 27, then the loops from 36, which makes the second loop 37. Output 6 is 32 by the same
    // count, and a loop stores it one higher, as 33.
    EXPECT_EQ(trend(2), L"37") << "the second loop";
    EXPECT_EQ(trend(4), L"24") << "the first calculated channel";
    s11n::storage const& loop = *doc.get_child(L"regulators").begin();
    EXPECT_EQ(loop.get_child(L"chan").value(), L"2");
    EXPECT_EQ(loop.get_child(L"pwm_params").get_child(L"out1").value(), L"33") << "output 6 plus one";
    EXPECT_EQ(loop.get_child(L"pwm_params").get_child(L"out2").value(), L"34");
    EXPECT_EQ(loop.get_child(L"pwm_params").get_child(L"lim1").value(), L"2");
    EXPECT_EQ(loop.get_child(L"pwm_params").get_child(L"pos_chan").value(), L"255");
}

TEST(korda42t_device, boards_of_the_modification)
{
    korda42t d;
    // This reference is used only before the modification is set anew below.
    input_module const& own = d.inps()[0];
    ASSERT_EQ(own.size(), 4u);
    std::vector<std::string> names;
    for (unsigned i = 0; i < own.size(); ++i)
        names.push_back(text(own[i].name()) + (own[i].is_enabled() ? " on" : ""));
    // In a new device only the analog output is on; the three inputs start switched off.
    EXPECT_EQ(names, (std::vector<std::string>{"Аналоговый выход 01 on", "Вход 02", "Вход 03", "Вход 04"}));
    EXPECT_EQ(static_cast<analog_input const&>(own[1]).type().value(), analog_input_definition::cur);
    EXPECT_TRUE(d.inps()[1].empty());

    struct row {
        unsigned bus;
        unsigned inputs;
    } const rows[] = {{41, 0}, {42, 1}, {0, 0}};
    for (auto const& r : rows) {
        modif m = d.mod();
        m.set_ext_inp(r.bus);
        d.set_mod(m);
        ASSERT_EQ(d.inps()[1].size(), r.inputs) << r.bus;
        // A fresh controller for each row keeps the log free of the writes of the row before. The
        // second board's block is written only when the board has inputs: 42 gives one, 41 and 0
        // give none.
        memory_controller c(d);
        d.inps().write(c);
        EXPECT_EQ(wrote(c, 321, 320), r.inputs > 0) << r.bus;
        EXPECT_TRUE(wrote(c, 1, 320));
    }
    // The last row left the device without a second board, so 42 is set again.
    modif m = d.mod();
    m.set_ext_inp(42);
    d.set_mod(m);
    // The second board starts at input 13 although the own board has only four channels: each
    // board keeps a fixed share of the numbers.
    EXPECT_EQ(text(d.inps()[1][0].name()), "Вход 13");
    EXPECT_EQ(static_cast<analog_input const&>(d.inps()[1][0]).type().value(), analog_input_definition::pn);
}

// The own board is always fitted: a document, a controller or a caller naming none is refused, and
// the configuration keeps its modification and its board.
TEST(korda42t_device, an_own_board_of_none_is_refused)
{
    std::string const error = "Неизвестный тип модуля \"0 - 0 - нет модуля\"";
    // The enabled input is the telling check. A new board has it off, so a board rebuilt with the
    // same type and size would pass the other checks and fail this one.
    auto keeps_its_board = [](korda42t const& d, char const* how) {
        EXPECT_EQ(d.mod().int_inps(0), 30u) << how;
        EXPECT_EQ(text(d.name()), "КОРДА-42.Т-31 42") << how;
        ASSERT_EQ(d.inps()[0].size(), 4u) << how;
        EXPECT_TRUE(static_cast<analog_input const&>(d.inps()[0][2]).is_enabled()) << how << ": its settings stay";
    };
    // Builds the starting state anew for each of the three ways, so that one refusal cannot affect
    // the next.
    auto fitted = [] {
        korda42t d;
        modif m = d.mod();
        m.set_ext_inp(42);
        d.set_mod(m);
        d.inps()[0][2].set_enabled(true);
        return d;
    };
    modif none = fitted().mod();
    none.set_int_inps(0, 0);

    korda42t by_caller = fitted();
    EXPECT_NE(error_of([&] { by_caller.set_mod(none); }).find(error), std::string::npos);
    keeps_its_board(by_caller, "set_mod");

    korda42t by_read = fitted();
    memory_controller c(by_read);
    // The fifth byte, the own board, is 0, while the second board is still a valid 42, so the own
    // board is the only cause of the refusal.
    c.mod = {0x6B, 0x01, 0x02, 0x42, 0x00, 0x2A, 0x00, 0x00};
    EXPECT_NE(error_of([&] { by_read.read(c); }).find(error), std::string::npos);
    keeps_its_board(by_read, "read");

    std::string doc = sim::document(fitted());
    std::string const own = "int_inp=\"31\"";
    // Must stop the test when the text is not found: replace with npos as its position would
    // throw.
    ASSERT_NE(doc.find(own), std::string::npos);
    doc.replace(doc.find(own), own.size(), "int_inp=\"0\"");
    korda42t loaded;
    // Only the refusal is checked here, since loaded never held the fitted configuration.
    EXPECT_NE(error_of([&] { sim::load_document(loaded, doc); }).find(error), std::string::npos);
}

TEST(korda42t_device, records_go_to_its_addresses)
{
    struct row {
        // The blocks follow each other, so a longer record moves those behind it. For firmware 0,
        // 1569 + 62 is 1631 and 1631 + 83 is 1714; from firmware 1 on, 71 and 92 bytes give 1640
        // and 1732.
        unsigned firmware, partner, partner_len, loop, loop_len, calcs;
    } const rows[] = {{0, 1569, 62, 1631, 83, 1714}, {1, 1569, 71, 1640, 92, 1732}, {2, 1569, 71, 1640, 92, 1732}};
    for (auto const& r : rows) {
        korda42t const d = rich_config(r.firmware);
        memory_controller c(d);
        d.write(c);
        EXPECT_TRUE(wrote(c, 1, 320));
        EXPECT_TRUE(wrote(c, 321, 320));
        EXPECT_TRUE(wrote(c, 641, 9));
        EXPECT_TRUE(wrote(c, 650, 7));
        // Nine output records of 78 bytes end at 669 + 702 = 1371, where the trends begin. Six
        // trends 27 bytes apart end at 1533, the next address checked.
        EXPECT_TRUE(wrote(c, 669, 9 * 78));
        EXPECT_TRUE(wrote(c, 1371, 23)) << "the display limits written";
        // Trend 2 does not write its display limits, so its record stops two bytes short of the
        // first one's 23.
        EXPECT_TRUE(wrote(c, 1371 + 27, 21));
        EXPECT_TRUE(wrote(c, 1533, 30));
        EXPECT_TRUE(wrote(c, 1567, 2));
        EXPECT_TRUE(wrote(c, r.partner, r.partner_len)) << r.firmware;
        EXPECT_TRUE(wrote(c, r.loop, r.loop_len)) << r.firmware;
        EXPECT_TRUE(wrote(c, r.calcs, 3 * 81)) << r.firmware;
        for (auto const& line : c.log)
            if (line.starts_with("write ")) {
                // The address starts after the six characters of "write " and stoul stops at the
                // next space, so the length is not read. The bound is the end of the longest
                // layout: 1732 + 3 * 81 = 1975.
                unsigned const addr = unsigned(std::stoul(line.substr(6)));
                EXPECT_LT(addr, 1975u) << line << ": no cyclogram nor trend count";
                EXPECT_NE(addr, 652u) << line;
            }
        // The second loop's trend takes its own code.
        EXPECT_EQ(mem(c, 1371 + 2 * 27 + 2, 1), bytes{28});
    }
}

TEST(korda42t_device, general_blocks)
{
    korda42t d;
    general g = d.gen();
    protocol::params p = g.net_params();
    p.set_baud(protocol_baud_definition::b2400);
    // p is a copy, so each change of it reaches the block only through set_net_params; it is set
    // again after the changes below.
    g.set_net_params(p);
    memory_controller c(d);
    g.write(c);
    EXPECT_EQ(mem(c, 650, 7), (bytes{0x01, 0x00, 0x20, 0x3C, 0x08, 0x0F, 0x00}));

    p.set_type(protocol_type_definition::modbus);
    p.set_baud(protocol_baud_definition::b19200);
    p.set_parity(protocol_parity_definition::odd);
    p.set_stopbits(protocol_stopbits_definition::two);
    g.set_net_params(p);
    g.set_light_delay(7);
    g.set_mode(display_mode_definition::pv);
    g.write(c);
    EXPECT_EQ(mem(c, 651, 3), (bytes{0xC7, 0x80, 0x01}));
    // The profile gives the block this type's layout; without it the bytes could not be read at
    // the right places.
    general back(::korda42t::profile);
    back.read(c);
    // The controller keeps the delay more coarsely than the document: the 7 set above comes back
    // as 5.
    EXPECT_EQ(back.light_delay(), 5u);
    EXPECT_EQ(back.mode().value(), display_mode_definition::pv);
}

TEST(korda42t_device, trend_memory_and_lengths)
{
    // trends is how many of the six take the length under test; the others keep the shortest. used
    // is the share of the former alone, in percent.
    struct row {
        unsigned period, length;
        unsigned trends;
        double used;
    } const rows[] = {{0, 4, 6, 47.5}, {1, 5, 6, 47.5}, {0, 9, 1, 294.3}, {6, 9, 6, 14.7}};
    for (auto const& r : rows) {
        korda42t d;
        for (unsigned i = 0; i < 6; ++i) {
            d.trends()[i].set_period(trend_period(r.period));
            d.trends()[i].set_length(trend_length(i < r.trends ? r.length : 0u));
        }
        // The last trend is a sample of those with the shortest length, and its use times their
        // number is taken off the total. With all six under test the factor is 0, and nothing is
        // taken off.
        double const rest = (6 - r.trends) * d.trends()[5].memory_used();
        EXPECT_NEAR(d.trends().total_memory_used() - rest, r.used, 0.05) << r.period << " " << r.length;
    }
    struct offer {
        unsigned period, longest;
    } const offers[] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 9}};
    for (auto const& o : offers) {
        auto const lengths = trend_length_definition::available(o.period, korda42t().trends().count().value());
        // Lengths are numbered from 0, so a longest of 4 means five on offer. Slower periods allow
        // one more each until the last length, 9, which periods 5 and 6 share.
        EXPECT_EQ(unsigned(lengths.second - lengths.first), o.longest + 1) << o.period;
    }
    korda42t over;
    over.trends()[0].set_period(trend_period(0u));
    over.trends()[0].set_length(trend_length(9u));
    // One trend alone takes 294.3 in the table above; the five left at their defaults bring the
    // reported total to 294.4.
    EXPECT_TRUE(has_record(over, "1 0 Память трендов превышена: 294.4%")) << testing::PrintToString(records(over));
}

} // namespace device_test
} // namespace k42t_test
