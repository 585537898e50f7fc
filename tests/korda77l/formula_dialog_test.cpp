// The formula dialog of a КОРДА-77.М output driven as the user does.
#include "family77/pages/signal_formula_dialog.hpp"
#include "korda77l/operands.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace formula_dialog_test {

namespace {

namespace hl = ::htmlayout;
namespace win = platform::win;
using family77::signal_formula;
using ::kit::family77::signal_formula_dialog;
using page_checks::item;
using page_checks::named;
using page_checks::values;
using T = family77::extern_chan_type_definition;

// The tests queue the user's steps first and then call edit(), which runs the dialog until a step
// presses OK or CANCEL. The steps copy what they see into local variables, because the controls
// are gone once edit() returns. done() confirms that the whole queue was played, and edit() is
// true after OK and false after CANCEL.
class formula_dialog : public wintest::loop_test {};

// Network input 3 and external channels 0 and 2 analog, the others discrete.
korda77l typed(bool modbus_bus)
{
    // One module gives 12 inputs. The types are set on all 128 network inputs and external
    // channels, so the expected lists do not depend on defaults.
    korda77l d;
    d.set_mod(modif_of(0, 1, 0));
    for (unsigned i = 0; i < 128; ++i) {
        d.net_inps()[i].set_type(i == 3 ? T::analog : T::discrete);
        d.ext_chans()[i].kor().set_type(i == 0 || i == 2 ? T::analog : T::output);
    }
    if (modbus_bus) {
        protocol::params bus = d.gen().bus();
        bus.set_type(protocol_type_definition::modbus);
        d.gen().set_bus(bus);
    }
    return d;
}

TEST_F(formula_dialog, offers_the_channels_of_each_kind_as_the_bus_polls_them)
{
    // Operand values are 0 to 23 for inputs, 24 + 4 * i for network inputs and 536 + 4 * i for
    // external channels, where 536 = 24 + 4 * 128. An analog channel offers all four of its
    // values, another one just the first: external channel 0 gives 536 to 539 and channel 1 gives
    // 540. On a Modbus bus the type in the КОРБАС block does not count, so 128 channels give 128
    // operands.
    const struct {
        bool modbus;
        std::size_t exts;
        std::vector<int> first_exts;
    } rows[] = {
        {false, 4 + 126 + 4, {536, 537, 538, 539, 540, 544, 545}},
        {true, 128, {536, 540, 544, 548, 552, 556, 560}},
    };
    for (const auto& r : rows) {
        korda77l dev = typed(r.modbus);
        std::vector<int> inputs, nets, exts;
        std::wstring box;
        wintest::user u;
        u.then([&](win::HWND top) {
            hl::view& v = *top->document();
            box = page_checks::top_root(top).find_first("#active_only").text();
            inputs = values(named(top, "chans"));
            // Choosing 1 fills the list with network inputs and 2 with external channels; before
            // any choice it holds the inputs.
            v.user_value(named(top, "chan_sel"), hl::value(1));
            nets = values(named(top, "chans"));
            v.user_value(named(top, "chan_sel"), hl::value(2));
            exts = values(named(top, "chans"));
            v.click(named(top, "CANCEL"));
        });
        signal_formula_dialog d(nullptr, operands_of(dev), signal_formula(), L"Лампа 01", triggers);
        EXPECT_FALSE(d.edit());
        EXPECT_TRUE(u.done());
        EXPECT_EQ(box, L"Только активные");
        EXPECT_EQ(inputs.size(), 12u);
        // Of 128 network inputs 127 give one operand, and the analog one at index 3 gives four, 36
        // to 39.
        ASSERT_EQ(nets.size(), 127u + 4u);
        EXPECT_EQ(std::vector<int>(nets.begin(), nets.begin() + 8), (std::vector<int>{24, 28, 32, 36, 37, 38, 39, 40}));
        ASSERT_EQ(exts.size(), r.exts);
        EXPECT_EQ(std::vector<int>(exts.begin(), exts.begin() + 7), r.first_exts);
    }
}

TEST_F(formula_dialog, a_stored_formula_shows_its_terms_and_comes_back_with_its_inversions)
{
    korda77l dev = typed(false);
    signal_formula f;
    f.set_type(family77::formula_type_definition::b);
    f.set_str(L"(Вход 2 и Сеть 4L и не Сеть 4HH и не Сеть 2 и Внеш 2)");
    std::vector<int> br1;
    // Both flags start opposite to what is expected, so a step that never ran cannot pass.
    bool hh_checked = false, l_checked = true;
    wintest::user u;
    u.then([&](win::HWND top) {
        br1 = values(named(top, "br1"));
        // A ticked term is an inverted one. Network input 4 starts at 24 + 12 = 36, where L is 1
        // further and HH is 3.
        hh_checked = item(named(top, "br1"), 24 + 12 + 3).get_state(hl::STATE_CHECKED);
        l_checked = item(named(top, "br1"), 24 + 12 + 1).get_state(hl::STATE_CHECKED);
        top->document()->click(named(top, "OK"));
    });
    signal_formula_dialog d(nullptr, operands_of(dev), f, L"Лампа 01", triggers);
    ASSERT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    // The terms are listed by operand value and not as typed: "Сеть 2" is 24 + 4 = 28 and comes
    // before "Сеть 4L" at 37.
    EXPECT_EQ(br1, (std::vector<int>{1, 28, 37, 39, 540}));
    EXPECT_TRUE(hh_checked);
    EXPECT_FALSE(l_checked);
    EXPECT_TRUE(d.formula() == f) << utf8(d.formula().str());
    EXPECT_EQ(d.formula().pack(), f.pack()) << "the image the typed text gives";
    // The first number marks the limits used and the second the inverted ones, a bit for each: L
    // is 2 and HH is 8, so 2 + 8 are used and 8 is inverted.
    EXPECT_EQ(d.formula().net(0, 3), (signal_formula::chan{2 + 8, 8}));
}

TEST_F(formula_dialog, terms_added_once_each_clearing_asks_and_cancel_keeps_the_formula)
{
    korda77l dev = typed(false);
    std::vector<int> br1;
    bool add_after = true;
    wintest::user u;
    u.then([&](win::HWND top) {
        hl::view& v = *top->document();
        v.click(item(named(top, "chans"), 4));
        v.click(named(top, "add1"));
        add_after = named(top, "add1").enabled();
        // Pressing the disabled button again must add nothing, so input 5 appears once in br1.
        v.click(named(top, "add1"));
        v.user_value(named(top, "chan_sel"), hl::value(2));
        // 538 is 536 + 2, the H limit of external channel 1.
        v.click(item(named(top, "chans"), 538));
        v.click(named(top, "add1"));
        br1 = values(named(top, "br1"));
        v.click(named(top, "clear"));
    });
    // The clear button opens a question, answered here as a step of its own. No leaves both terms
    // for the OK that follows.
    u.click(win::IDNO);
    u.then([&](win::HWND top) { top->document()->click(named(top, "OK")); });
    signal_formula_dialog d(nullptr, operands_of(dev), signal_formula(), L"Лампа 01", triggers);
    ASSERT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_FALSE(add_after) << "an operand already in the formula";
    EXPECT_EQ(br1, (std::vector<int>{4, 538}));
    EXPECT_EQ(utf8(d.formula().str()), "(Вход 5 л Внеш 1H)");

    wintest::user cancel;
    cancel.then([&](win::HWND top) { top->document()->click(named(top, "clear")); });
    cancel.click(win::IDYES);
    cancel.then([&](win::HWND top) { top->document()->click(named(top, "CANCEL")); });
    // This dialog starts from the formula just made. Yes empties it on screen, yet CANCEL must
    // leave formula() as it was passed in.
    signal_formula_dialog kept(nullptr, operands_of(dev), d.formula(), L"Лампа 01", triggers);
    EXPECT_FALSE(kept.edit());
    EXPECT_TRUE(cancel.done());
    EXPECT_EQ(kept.formula(), d.formula());
}

} // namespace

} // namespace formula_dialog_test
} // namespace k77l_test
