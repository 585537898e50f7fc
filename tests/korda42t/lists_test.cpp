// The КОРДА-42.Т inputs page and the channel lists its pages share: both boards in order, the
// emulated contact input kept for current inputs alone, one loop offered, never its partner.
#include "page_driver.hpp"

#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/analog_input.hpp"
#include "family42/channel.hpp"
#include "family42/pages/channel_options.hpp"
#include "family42/pages/inputs_editor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace k42t_test {
namespace lists_test {

namespace {

using A = analog_input_definition;

// Puts the inputs page over a configuration. Constructing it shows the page, so anything the page
// must start from has to be set in the configuration first; page() gives the editor itself for
// commit() and is_modified().
struct inputs_page : page_driver {
    explicit inputs_page(korda42t& d) : page_driver(d, "inputs") {}
    inputs_editor& page() const { return w.page<inputs_editor>("inputs"); }
    std::vector<std::wstring> rows() const
    {
        std::vector<std::wstring> out;
        // The mark depends on the attribute being present, whatever its value. An option of value
        // 2 that has it becomes "2=", its text, then " a".
        for (const hl::element& o : find(".nav").find_all("option"))
            out.push_back(o.get_attribute("value") + L"=" + o.text() + (o.has_attribute("active") ? L" a" : L""));
        return out;
    }
};

// A new configuration whose modification differs from the default in the bus board alone. The
// modification is edited in a copy, so without set_mod the configuration would keep its old board.
korda42t with_bus_board(unsigned board)
{
    korda42t d;
    modif m = d.mod();
    m.set_ext_inp(board);
    d.set_mod(m);
    return d;
}

// Casting to a reference throws std::bad_cast if the input is of another class, so a wrong index
// fails the test instead of going on with a null pointer.
analog_input& analog(korda42t& d, unsigned module, unsigned i)
{
    return dynamic_cast<analog_input&>(d.inps()[module][i]);
}

// A list as "value=text" with " a" for active and " d" for discrete entries, "[caption]" for a
// group's caption.
std::vector<std::wstring> filled(const std::function<void(const hl::element&)>& fill)
{
    const hl::element list = hl::element::create("select");
    fill(list);
    std::vector<std::wstring> out;
    // Walks the children by position instead of searching for options, so a caption lands in the
    // result where it stands in the list and the comparisons cover its place too.
    for (unsigned i = 0; i < list.children_count(); ++i) {
        const hl::element e = list.child(i);
        out.push_back(e.test("caption")
                          ? L"[" + e.text() + L"]"
                          : e.get_attribute("value") + L"=" + e.text() + (e.has_attribute("active") ? L" a" : L"")
                                + (e.has_attribute("dsc") ? L" d" : L""));
    }
    return out;
}

// Builds the expected text in the form that rows() and filled() produce. The marks are appended as
// given, so both together must be " a d", in the order filled() adds them.
std::wstring entry(int value, const std::wstring& text, const wchar_t* marks = L"")
{
    return std::to_wstring(value) + L"=" + text + marks;
}

} // namespace

TEST(korda42t_pages, the_inputs_list_holds_both_boards_in_order)
{
    // Keys are module × 12 + index: 12 gives 12 / 12 = 1 and 12 % 12 = 0, the first input of the
    // second module. Board 41 adds no row, board 42 adds that one.
    const struct {
        unsigned bus;
        std::vector<int> keys;
    } cases[] = {{0, {0, 1, 2, 3}}, {41, {0, 1, 2, 3}}, {42, {0, 1, 2, 3, 12}}};
    for (const auto& c : cases) {
        korda42t dev = with_bus_board(c.bus);
        // Input 0 is switched off on purpose and its row must still be marked; input 2 is marked
        // because it is switched on here.
        dev.inps()[0][0].set_enabled(false);
        dev.inps()[0][2].set_enabled(true);
        inputs_page p(dev);
        std::vector<std::wstring> expected;
        for (int k : c.keys) {
            const input& in = dev.inps()[unsigned(k) / 12][unsigned(k) % 12];
            // The analog output counts as in use whether it is enabled or not.
            const bool active = k == 0 || k == 2;
            expected.push_back(entry(k, in.descr(), active ? L" a" : L""));
        }
        EXPECT_EQ(p.rows(), expected) << c.bus;
    }
}

TEST(korda42t_pages, only_a_current_input_keeps_its_emulated_contact_input)
{
    // The second and third cases reach their type by different ways, on the page and in the
    // configuration before the page opens. In the third the box can still be ticked, and it is the
    // commit that must drop the contact input.
    const struct {
        const char* what;
        unsigned i;
        int kind;   // set in the configuration before the page shows it; -1 keeps the board's
        int chosen; // chosen on the page; -1 chooses nothing
        bool kept;
    } cases[] = {
        {"the fixed current input", 1, -1, -1, true},
        {"a universal input made current on the page", 3, -1, A::cur, true},
        {"an input/output channel", 2, A::aout_inp, -1, false},
    };
    for (const auto& c : cases) {
        korda42t dev;
        if (c.kind >= 0)
            analog(dev, 0, c.i).set_type(analog_type(unsigned(c.kind)));
        dev.inps()[0][c.i].set_enabled(true);
        inputs_page p(dev);
        p.select(int(c.i));
        if (c.chosen >= 0)
            p.choose("type", c.chosen);
        // Checked after the type is chosen, since the click proves nothing if the box is locked.
        // The two assertions make sure that a contact input missing after the commit was dropped
        // there and not left unticked.
        ASSERT_TRUE(p.named("dsc").enabled()) << c.what;
        p.click("dsc");
        ASSERT_TRUE(::kit::is_checked(p.named("dsc"))) << c.what;
        p.page().commit();
        EXPECT_EQ(analog(dev, 0, c.i).dsc() != nullptr, c.kept) << c.what;
        // Holds for the dropped contact input as well: once committed, the page must not go on
        // reporting a change.
        EXPECT_FALSE(p.page().is_modified()) << c.what;
    }
}

TEST(korda42t_pages, channel_lists_offer_the_loop_never_its_partner)
{
    using S = schema_type_definition;
    // The first loop is listed when it is on, under each of the three schemes tried; when it is
    // off, the caption stands alone.
    const struct {
        bool main_on;
        S::value_type scheme;
        bool listed;
    } cases[] = {{false, S::simple, false}, {true, S::simple, true}, {true, S::cascad, true}, {true, S::track, true}};
    for (const auto& c : cases) {
        korda42t dev = rich_config(2);
        dev.regs()[0].set_enabled(c.main_on);
        dev.regs()[0].set_schema(c.scheme);
        // The second loop is switched on in every case, so its absence from the list cannot be put
        // down to its being off.
        dev.regs()[1].set_enabled(true);
        std::vector<std::wstring> expected{L"[Регуляторы]"};
        if (c.listed)
            expected.push_back(entry(channel::as_reg(0).number(), L"Регулятор 1", L" a d"));
        EXPECT_EQ(filled([&](const hl::element& l) { add_regulator_options(l, dev, 0); }), expected) << c.scheme;
    }
}

TEST(korda42t_pages, a_trend_of_the_partner_loop_keeps_its_channel_though_the_list_lacks_it)
{
    korda42t dev = rich_config(2);
    const unsigned partner = unsigned(channel::as_reg(1).number());
    // The test rests on the third trend of the rich configuration recording the second loop, so it
    // stops here if that configuration changes.
    ASSERT_EQ(dev.trends()[2].chan(), partner);
    page_driver p(dev, "trends");
    p.select(2);
    EXPECT_FALSE(p.named("chan").find_first("option[value='" + std::to_string(partner) + "']"));
    EXPECT_EQ(::kit::get_int_value(p.named("chan")), int(partner));
    // Commits with nothing edited. A page that read a missing option as some other value would
    // overwrite the trend's channel here.
    p.w.page_at("trends").commit();
    EXPECT_EQ(dev.trends()[2].chan(), partner);
}

TEST(korda42t_pages, channel_lists_of_inputs_outputs_and_analog_outputs)
{
    korda42t dev = rich_config(2);
    // The formula is changed in a copy, so it has to be put back with set_fml before the lists are
    // filled; output 8 is among the outputs expected below.
    out_formula f = dev.outs()[0][8].fml(0);
    f.set_str(L"(Вход 02 h)");
    dev.outs()[0][8].set_fml(f, 0);
    // The 1 passed here and to the outputs list shifts the values to channel + 1: input 1 becomes
    // 2, and the first input of the second module, channel 12, becomes 13.
    const auto inputs = filled([&](const hl::element& l) { add_input_options(l, dev, 1); });
    const auto outputs = filled([&](const hl::element& l) { add_output_options(1, {}, l, dev); });
    const auto aouts = filled([&](const hl::element& l) { add_analog_output_options(l, dev); });
    const auto calcs = filled([&](const hl::element& l) { add_calc_options(l, dev, 0); });
    const auto out = [&](unsigned i, const wchar_t* marks) {
        return entry(channel::as_out(0, i).number() + 1, dev.outs()[0][i].full_name(), marks);
    };
    // The analog output is no input here, only an analog output.
    EXPECT_EQ(inputs, (std::vector<std::wstring>{
                          L"[Входы]",
                          entry(2, dev.inps()[0][1].full_name(), L" a"),
                          entry(3, dev.inps()[0][2].full_name(), L" a"),
                          entry(4, dev.inps()[0][3].full_name()),
                          entry(13, dev.inps()[1][0].full_name(), L" a"),
                      }));
    EXPECT_EQ(aouts, (std::vector<std::wstring>{L"[Аналоговые выходы]", entry(1, dev.inps()[0][0].name(), L" a")}));
    // Enabled outputs but the "ШИМ" ones, the sound output last.
    EXPECT_EQ(outputs, (std::vector<std::wstring>{L"[Выходы]", out(0, L" a d"), out(3, L" a d"), out(8, L" a d")}));
    // With 0 passed, the values are the channel numbers themselves, from 24. Channel 25 is listed
    // without a mark, as input 4 is above, so these two lists also offer channels not in use.
    EXPECT_EQ(calcs, (std::vector<std::wstring>{L"[Расчетные каналы]", entry(24, dev.calcs()[0].full_name(), L" a"),
                                                entry(25, dev.calcs()[1].full_name()),
                                                entry(26, dev.calcs()[2].full_name(), L" a")}));
}

} // namespace lists_test
} // namespace k42t_test
