// The list pages "Входы", "Сетевые параметры" and "Внешние каналы" of a ЗВМ-12/24 document.
#include "zvm/zvm_list_pages.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/korbus_link.hpp"
#include "kit/navigate_walk.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvm_test {
namespace list_pages_test {

namespace {

using zvm::delay;
using zvm::zvm_ext_chans_editor;
using zvm::zvm_input;
using zvm::zvm_inputs_editor;
using zvm::zvm_net_params_editor;

constexpr auto slave = net_mode_definition::slave, master = net_mode_definition::master;

// Each page struct here opens an editor window on the tab it names and gives its editor typed. The
// tests drive the fields as a user would, then look at the document itself, so a value passes from
// field to editor to model.
struct inputs_page : page_driver {
    explicit inputs_page(zvm2& d) : page_driver(d, "inputs") {}
    zvm_inputs_editor& editor() const { return page<zvm_inputs_editor>(); }
    // The class a field carries tells which time grid it is on: it begins with delay1 for steps of
    // 0.1 s and with delay2 for steps of 5 s.
    std::wstring cls(const std::string& field) const { return named(field).get_attribute("class"); }
};

// A delay is a count of steps and a flag: {70, false} is 70 steps of 0.1 s, or 7 s, and {1, true}
// is one step of 5 s. Choosing a scale keeps the time as near as the new grid allows, and the
// count stays within 255.
TEST(zvm_inputs_page, a_scale_change_snaps_both_times_to_their_grids)
{
    const struct {
        delay on, off;
        const char* scale;
        // 5 picks the coarse scale; the other value used, 0, stands for 0.1, which an int cannot
        // hold.
        int value;
        std::wstring on_text, off_text;
        delay on_after;
    } rows[] = {
        // 7 s in steps of 0.1 is 70; in steps of 5 it is 1.4, so 1.
        {{70, false}, {0, false}, "del_on_sc", 5, L"5", L"0", {1, true}},
        // 1275 s in steps of 0.1 would be 12750 steps: 255 at most.
        {{255, true}, {3, false}, "del_on_sc", 0, L"25,5", L"0,3", {255, false}},
        // The other delay's text is read back as its own scale holds it.
        {{10, false}, {2, true}, "del_off_sc", 0, L"1", L"10", {10, false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.on_text + L" " + r.off_text);
        zvm2 dev;
        dev.inps()[0].set_del_on(r.on);
        dev.inps()[0].set_del_off(r.off);
        inputs_page p(dev);
        p.select(0);
        // Only one of the two scales is changed, yet both texts are checked: the untouched delay
        // must come out on its own scale, not on the one just chosen.
        p.view().user_value(p.named(r.scale), hl::value(r.value == 5 ? 5.0 : 0.1));
        EXPECT_EQ(p.text("del_on"), r.on_text);
        EXPECT_EQ(p.text("del_off"), r.off_text);
        EXPECT_EQ(p.cls("del_on").find(r.on_after.is_coarse() ? L"delay2" : L"delay1"), 0u) << p.cls("del_on");
        // Choosing another input is what stores the one shown, so the model is compared only after
        // this step.
        p.select(1);
        EXPECT_TRUE(dev.inps()[0].del_on() == r.on_after)
            << int(dev.inps()[0].del_on().count()) << " " << dev.inps()[0].del_on().is_coarse();
    }
}

// The second change starts from the snapped 5 s, not from the 7 s first stored: 5 s in steps of
// 0.1 is 50. Going back to the fine scale therefore does not restore 70.
TEST(zvm_inputs_page, the_scale_back_and_forth_keeps_the_snapped_time)
{
    zvm2 dev;
    dev.inps()[0].set_del_on({70, false});
    inputs_page p(dev);
    p.select(0);
    p.view().user_value(p.named("del_on_sc"), hl::value(5.0));
    p.view().user_value(p.named("del_on_sc"), hl::value(0.1));
    EXPECT_EQ(p.text("del_on"), L"5");
    p.select(1);
    EXPECT_TRUE(dev.inps()[0].del_on() == delay(50, false));
}

// An emptied time is left to the field's own rule: it takes back what it held when focused.
TEST(zvm_inputs_page, a_time_left_is_put_on_its_grid_and_an_emptied_one_takes_back_its_time)
{
    // Worked through: 2,34 s is 23.4 steps of 0.1, kept as 23 and shown as 2,3; 12 s is 2.4 steps
    // of 5, kept as 2 and shown as 10. The emptied rows end with the delay they started with.
    const struct {
        delay start;
        const wchar_t* typed;
        const wchar_t* shown;
        delay stored;
    } rows[] = {
        {{0, false}, L"2,34", L"2,3", {23, false}},
        {{1, true}, L"12", L"10", {2, true}},
        {{15, false}, L"", L"1,5", {15, false}},
        {{2, true}, L"", L"10", {2, true}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        zvm2 dev;
        dev.inps()[0].set_del_off(r.start);
        inputs_page p(dev);
        p.select(0);
        p.enter("del_off", r.typed);
        // The text is checked before another input is chosen: the field itself shows the snapped
        // time, ahead of any storing in the model.
        EXPECT_EQ(p.text("del_off"), r.shown);
        p.select(1);
        EXPECT_TRUE(dev.inps()[0].del_off() == r.stored);
    }
}

// A time typed, left, then emptied in focus takes the typed time back: the window counts it before
// the page is committed, and one emptied that takes back the stored time counts nothing.
TEST(zvm_inputs_page, an_emptied_time_is_counted_as_the_time_it_takes_back)
{
    // In the first two rows the time taken back is the one typed, 75 s being 15 steps of 5 and 1,5
    // s being 15 steps of 0.1, so it differs from the stored 0 and counts as a change. In the last
    // two nothing is typed, so the stored time comes back and there is no change.
    const struct {
        delay start;
        const wchar_t* typed;
        bool counted;
        delay stored;
    } rows[] = {
        {{0, true}, L"75", true, {15, true}},
        {{0, false}, L"1,5", true, {15, false}},
        {{3, true}, L"", false, {3, true}},
        {{15, false}, L"", false, {15, false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        zvm2 dev;
        dev.inps()[1].set_del_on(r.start);
        inputs_page p(dev);
        p.select(1);
        const hl::element time = p.named("del_on");
        hl::view& v = p.view();
        // With nothing to type, this step is skipped and the field is emptied while it still holds
        // the stored time.
        if (*r.typed) {
            v.set_focus(time);
            v.press('A', hl::CONTROL_KEY_PRESSED);
            v.type_text(r.typed);
            // The click on another widget takes the focus away, so the typed time is settled in
            // the field before it is emptied.
            v.click(p.find("widget[type='select']"));
        }
        // The focus has to come anew: an emptied field takes back what it held when focused, which
        // is now the typed time.
        v.set_focus(time);
        v.press('A', hl::CONTROL_KEY_PRESSED);
        v.press(hl::VK_BACK);
        ASSERT_EQ(time.text(), L"");
        // Asked while the field is still empty and focused, so the editor must already reckon with
        // the time to be taken back, not with an empty text.
        EXPECT_EQ(p.w.ed->is_modified(), r.counted);
        // Here the commit stores the input with no other one chosen first, so the field is still
        // in focus when its time is taken back.
        p.w.ed->commit();
        EXPECT_TRUE(dev.inps()[1].del_on() == r.stored)
            << int(dev.inps()[1].del_on().count()) << " " << dev.inps()[1].del_on().is_coarse();
        EXPECT_FALSE(p.w.ed->is_modified()) << "committed, the page holds what the document does";
    }
}

// Each row pairs one edit with a check that must fail on a new input and hold once the edit is
// stored. A row whose check already held for the defaults would fail at the first expectation.
TEST(zvm_inputs_page, each_field_goes_into_its_input_when_another_is_chosen)
{
    const struct {
        const char* what;
        void (*edit)(const inputs_page&);
        bool (*holds)(const zvm_input&);
    } rows[] = {
        {"self-off", [](const inputs_page& p) { p.click("self_off"); },
         [](const zvm_input& in) { return in.is_self(); }},
        {"contacts", [](const inputs_page& p) { p.view().user_value(p.named("nz"), hl::value(true)); },
         [](const zvm_input& in) { return in.is_nz(); }},
        {"switch-on time", [](const inputs_page& p) { p.enter("del_on", L"1,5"); },
         [](const zvm_input& in) { return in.del_on() == delay(15, false); }},
        {"enabled", [](const inputs_page& p) { p.click("enabled"); },
         [](const zvm_input& in) { return !in.is_enabled(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        zvm2 dev;
        inputs_page p(dev);
        p.select(3);
        r.edit(p);
        EXPECT_FALSE(r.holds(dev.inps()[3])) << "nothing is written while the input is shown";
        EXPECT_TRUE(p.editor().is_modified());
        p.select(4);
        EXPECT_TRUE(r.holds(dev.inps()[3]));
        // The input chosen next must not receive the edit: the fields are stored under the old
        // index before the new input is shown.
        EXPECT_FALSE(r.holds(dev.inps()[4]));
    }
}

// A board brings 12 inputs, so 0, 1 and 2 boards give lists of 0, 12 and 24, and the last caption
// is the number of entries.
TEST(zvm_inputs_page, the_list_follows_the_boards)
{
    for (unsigned boards : {0u, 1u, 2u}) {
        SCOPED_TRACE(boards);
        zvm2 dev;
        dev.set_mod(modif_of(1, boards));
        inputs_page p(dev);
        EXPECT_EQ(p.option_texts().size(), boards * 12);
        // The page opens on the first input, with none to show no panel.
        EXPECT_EQ(p.panel_shown(), boards > 0);
        if (boards == 0)
            continue;
        EXPECT_EQ(p.find("h1.caption").text(), L"Вход 1");
        p.select(int(boards * 12 - 1));
        EXPECT_TRUE(p.panel_shown());
        EXPECT_EQ(p.find("h1.caption").text(), L"Вход " + std::to_wstring(boards * 12));
    }
}

TEST(zvm_inputs_page, a_pasted_input_shows_the_targets_number_and_is_stored_when_applied)
{
    zvm2 dev;
    dev.inps()[4].set_self(true);
    dev.inps()[4].set_del_off({3, true});
    inputs_page p(dev);
    p.select(4);
    // The copy is a unit of its own, owned by the test, so it outlives the change of the input
    // shown.
    const std::unique_ptr<unit> copied = p.editor().copy();
    p.select(1);
    ASSERT_TRUE(p.editor().can_paste(*copied));
    // A unit of another type, here the modification, is turned down.
    EXPECT_FALSE(p.editor().can_paste(dev.mod()));
    p.editor().paste(*copied);
    EXPECT_EQ(p.find("h1.caption").text(), L"Вход 2");
    // The copied delay is 3 steps of 5 s, shown as 15.
    EXPECT_EQ(p.text("del_off"), L"15");
    EXPECT_FALSE(dev.inps()[1].is_self()) << "the model changes when the item is applied";
    p.select(0);
    EXPECT_TRUE(dev.inps()[1].is_self());
    EXPECT_TRUE(dev.inps()[1].del_off() == delay(3, true));
    // The number belongs to the place in the list, not to what is pasted: index 1 keeps number 1,
    // not the 4 of the input copied.
    EXPECT_EQ(dev.inps()[1].num(), 1u);
}

// The count field stands in the navigation part of the page, not in the item's panel, so it can be
// reached while the list is empty and no panel is shown.
struct ext_chans_page : page_driver {
    explicit ext_chans_page(zvm2& d) : page_driver(d, "extern_chans") {}
    zvm_ext_chans_editor& editor() const { return page<zvm_ext_chans_editor>(); }
    void count(const std::wstring& n) const { type(find(".nav [name='count']"), n); }
    std::wstring count() const { return text(find(".nav [name='count']")); }
};

// Shrinking the list hides channels rather than forgetting them: the fifth is given address 7 and
// number 200, the list goes down to 0, and at 5 again the same values return.
TEST(zvm_ext_chans_page, the_count_resizes_the_master_list_at_once_and_keeps_what_it_hid)
{
    zvm2 dev = in_mode(master);
    ext_chans_page p(dev);
    EXPECT_EQ(p.count(), L"0");
    EXPECT_FALSE(p.panel_shown());
    const struct {
        const wchar_t* typed;
        unsigned entries;
    } steps[] = {{L"200", 128}, {L"3", 3}, {L"", 3}, {L"0", 0}, {L"5", 5}};
    p.count(L"5");
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(dev.net_inps()[i].devnum(), 1u) << "a channel comes with a slave's address, " << i;
        EXPECT_EQ(dev.net_inps()[i].devpos(), 1u) << i;
    }
    p.select(4);
    p.type("devnum", L"7");
    p.type("devpos", L"200");
    // Leaving the fifth channel stores its fields before the count starts to change the list.
    p.select(3);
    EXPECT_EQ(dev.net_inps()[4].devnum(), 7u);
    // 200 is held to the limit of 128, an emptied count leaves the 3 of the step before, and 5
    // after 0 brings the hidden channels back. The order matters, as each step starts from the
    // list the former one left.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        p.count(s.typed);
        EXPECT_EQ(dev.net_inps().size(), s.entries);
        EXPECT_EQ(p.option_texts().size(), s.entries);
    }
    EXPECT_EQ(p.option_texts().back(), L"Внешний 5");
    p.select(4);
    EXPECT_EQ(p.text("devnum"), L"7");
    EXPECT_EQ(p.text("devpos"), L"200");
    EXPECT_EQ(dev.net_inps()[4].devpos(), 200u);
}

// A count pasted past every number is refused where it is pasted, and an emptied one takes back
// the list's count when the page is applied: the master list keeps its channels throughout.
TEST(zvm_ext_chans_page, a_count_pasted_past_every_number_or_emptied_keeps_the_list)
{
    zvm2 dev = rich_config(master);
    const std::string saved = sim::document(dev);
    const unsigned entries = dev.net_inps().size();
    // With one entry or none, a list wrongly cut to 0 or 1 could go unnoticed.
    ASSERT_GT(entries, 1u);
    ext_chans_page p(dev);
    const hl::element c = p.find(".nav [name='count']");
    p.view().set_focus(c);
    // Eleven digits, more than 32 bits can hold.
    p.view().set_clipboard_text(L"12345678901");
    p.view().press('V', hl::CONTROL_KEY_PRESSED);
    EXPECT_EQ(dev.net_inps().size(), entries);
    EXPECT_EQ(p.count(), std::to_wstring(entries));
    // The list keeps its size while the count is being edited; only the commit below puts the
    // number back into the field.
    p.view().press(hl::VK_BACK);
    EXPECT_EQ(dev.net_inps().size(), entries);
    p.w.ed->commit();
    EXPECT_EQ(p.count(), std::to_wstring(entries));
    EXPECT_EQ(sim::document(dev), saved);
}

TEST(zvm_ext_chans_page, the_fields_are_stored_as_entered_and_an_empty_one_is_0)
{
    zvm2 dev = in_mode(master);
    dev.net_inps().resize(2);
    ext_chans_page p(dev);
    EXPECT_EQ(p.count(), L"2");
    p.select(0);
    p.click("enabled");
    p.type("devnum", L"31");
    // The emptied number is stored as 0 when the page is left. The commit does not refuse it; that
    // is left to validation.
    p.type("devpos", L"");
    p.view().user_value(p.named("dsc"), hl::value(true));
    EXPECT_TRUE(p.editor().is_modified());
    // Showing another tab commits the page, so the document can be read afterwards.
    p.w.show("general");
    const auto& c = dev.net_inps()[0];
    EXPECT_TRUE(c.is_master_mode());
    EXPECT_TRUE(c.is_enabled());
    EXPECT_EQ(c.devnum(), 31u);
    EXPECT_EQ(c.devpos(), 0u);
    EXPECT_TRUE(c.is_dsc());
}

// A channel number the record cannot hold (an emptied field stores 0, which would come back as
// 256) is refused by validation, whose record leads to the number on this page; 1 to 256 pass.
TEST(zvm_ext_chans_page, a_channel_number_the_record_cannot_hold_is_refused_and_leads_here)
{
    zvm2 dev = in_mode(master);
    dev.net_inps().resize(3);
    // Every channel gets a valid address and number first, so that a record can come only from the
    // number changed below.
    for (unsigned i = 0; i < 3; ++i) {
        dev.net_inps()[i].set_devnum(1);
        dev.net_inps()[i].set_devpos(1);
    }
    // Both ends of the range: the record keeps the number less one in a byte, so 1 is held as 0
    // and 256 as 255.
    for (unsigned n : {1u, 256u}) {
        dev.net_inps()[1].set_devpos(n);
        EXPECT_EQ(test_doubles::records(dev), std::vector<std::string>{}) << n;
    }
    // Out of use all the same: the record keeps its number.
    dev.net_inps()[1].set_enabled(false);
    dev.net_inps()[1].set_devpos(0);
    EXPECT_EQ(test_doubles::records(dev),
              std::vector<std::string>{"1 0 Значение поля \"Номер канала\" должно быть в диапазоне от 1 до 256"});
    unit::validator v(dev);
    dev.validate(v);
    ASSERT_EQ(v.size(), 1u);
    // The record points at the very entry in the list, which tells the page which channel to
    // choose.
    EXPECT_EQ(v.begin()->source(), &dev.net_inps()[1]);
    ext_chans_page p(dev);
    // Starting from another tab, so that navigation has to switch tabs as well as choose the
    // channel and focus the field.
    p.w.show("general");
    ASSERT_TRUE(p.w.ed->navigate(*v.begin()));
    EXPECT_TRUE(p.w.tab("extern_chans").has_attribute("selected"));
    const auto focused = navigate_walk::focused_fields(p.root());
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused.front().get_attribute("name"), L"devpos");
    EXPECT_EQ(p.text("devpos"), L"0");
}

// A read ends the list at its last slave address and the record holds five bits of it: an address
// outside 1 to 31 on any channel is refused, leading to the address on this page.
TEST(zvm_ext_chans_page, a_slave_address_the_list_cannot_keep_is_refused_and_leads_here)
{
    const std::string refused =
        "1 1 Значение поля \"Адрес устройства подчиненного контроллера\" должно быть в диапазоне от 1 до 31";
    // 0 and 32 lie just outside the range, 1 and 31 are its ends. In five bits 32 would become 0,
    // which reads as no address at all.
    const struct {
        unsigned devnum;
        bool refused;
    } rows[] = {{0, true}, {32, true}, {1, false}, {5, false}, {31, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.devnum);
        zvm2 dev = in_mode(master);
        dev.net_inps().resize(3);
        for (unsigned i = 0; i < 3; ++i) {
            dev.net_inps()[i].set_enabled(true);
            dev.net_inps()[i].set_devnum(2);
            dev.net_inps()[i].set_devpos(i + 1);
        }
        // The last channel is the one varied, because a read that found no address there would end
        // the list at 2 entries instead of 3.
        dev.net_inps()[2].set_devnum(r.devnum);
        if (r.refused) {
            EXPECT_EQ(test_doubles::records(dev), std::vector<std::string>{refused});
            unit::validator v(dev);
            dev.validate(v);
            ASSERT_EQ(v.size(), 1u);
            EXPECT_EQ(v.begin()->source(), &dev.net_inps()[2]);
            ext_chans_page p(dev);
            ASSERT_TRUE(p.w.ed->navigate(*v.begin()));
            const auto focused = navigate_walk::focused_fields(p.root());
            ASSERT_EQ(focused.size(), 1u);
            EXPECT_EQ(focused.front().get_attribute("name"), L"devnum");
            continue;
        }
        EXPECT_EQ(test_doubles::records(dev), std::vector<std::string>{});
        memory_controller c(dev.raw_mod());
        dev.write(c);
        EXPECT_NO_THROW(dev.verify(c));
        // Read into a new document, so that whatever matches must have come from the controller's
        // memory.
        zvm2 back;
        back.read(c);
        ASSERT_EQ(back.net_inps().size(), 3u);
        EXPECT_EQ(back.net_inps()[2].devnum(), r.devnum);
        EXPECT_EQ(back.net_inps()[2].devpos(), 3u);
        EXPECT_EQ(document(back), document(dev));
    }
}

// Channels the count brings in, one of them given its slave, through the simulator and back.
TEST(zvm_ext_chans_page, channels_made_on_the_page_read_back_equal_and_verify)
{
    zvm2 dev = in_mode(master);
    {
        // The page lives only within this block; leaving the tab commits the fields before the
        // document is written.
        ext_chans_page p(dev);
        p.count(L"3");
        p.select(1);
        p.type("devnum", L"4");
        p.type("devpos", L"12");
        p.w.show("general");
    }
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    // The simulated controller is given the document's own modification before anything is written
    // to it.
    ctl.set_mod(dev.raw_mod());
    auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
    dev.write(*k);
    zvm2 back;
    back.read(*k);
    // All three channels return though only the second was edited: the others came with address 1,
    // so the last one has an address and the list does not end before it.
    ASSERT_EQ(back.net_inps().size(), 3u);
    EXPECT_EQ(back.net_inps()[1].devnum(), 4u);
    EXPECT_EQ(back.net_inps()[1].devpos(), 12u);
    EXPECT_EQ(document(back), document(dev));
    EXPECT_NO_THROW(dev.verify(*k));
}

struct net_params_page : page_driver {
    explicit net_params_page(zvm2& d) : page_driver(d, "net_params") {}
    zvm_net_params_editor& editor() const { return page<zvm_net_params_editor>(); }
};

// The last entry is the one edited, which shows that index 127 can be reached and stored. It stays
// a slave's parameter, out of master mode.
TEST(zvm_net_params_page, a_slave_lists_its_128_parameters_in_order_and_stores_their_kind)
{
    zvm2 dev = in_mode(slave);
    net_params_page p(dev);
    const std::vector<std::wstring> texts = p.option_texts();
    ASSERT_EQ(texts.size(), 128u);
    for (unsigned i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], L"Сетевой " + std::to_wstring(i + 1));
    p.select(127);
    p.click("enabled");
    p.view().user_value(p.named("dsc"), hl::value(true));
    EXPECT_TRUE(p.editor().is_modified());
    p.select(0);
    EXPECT_TRUE(dev.net_inps()[127].is_enabled());
    EXPECT_TRUE(dev.net_inps()[127].is_dsc());
    EXPECT_FALSE(dev.net_inps()[127].is_master_mode());
    EXPECT_TRUE(p.option(127).has_attribute("active"));
}

// A slave's parameter records start at 3502, two bytes each: the address in bits 0-4 and the
// channel less one in the second byte belong to a master's list, yet a controller may hold them.
// Read, shown and left on the page, the records go back as held.
TEST(zvm_net_params_page, a_parameter_shown_keeps_the_bytes_the_page_does_not_show)
{
    zvm2 dev = in_mode(slave);
    memory_controller c(dev.raw_mod());
    dev.write(c);
    // The low five bits of 0x8F and of 0x4F are both 15, an address the page does not show. The
    // second bytes, 0x7F and 0x01, stand for channels 128 and 2.
    c.mem[3502] = 0x8F;
    c.mem[3503] = 0x7F;
    c.mem[3504] = 0x4F;
    c.mem[3505] = 0x01;
    zvm2 read;
    read.read(c);
    // No note means that the read takes these bytes as ones the next write will keep.
    ASSERT_TRUE(c.read_notes().empty());
    {
        net_params_page p(read);
        p.select(0);
        p.select(1);
        p.select(0);
        // Going from one parameter to another stores the one left, and that alone must not count
        // as a change.
        EXPECT_FALSE(p.editor().is_modified());
        p.w.show("general");
    }
    // Starts from the same memory as was read, so the four bytes can differ only if the write
    // changes them.
    memory_controller back(read.raw_mod());
    back.mem = c.mem;
    read.write(back);
    EXPECT_EQ(std::vector<unsigned char>(back.mem.begin() + 3502, back.mem.begin() + 3506),
              (std::vector<unsigned char>{0x8F, 0x7F, 0x4F, 0x01}));
}

// The slave's page writes only what it shows: over a master's list (its tab shut, the page still
// built) an item applied keeps each channel's slave address and number, and the document stays.
TEST(zvm_net_params_page, an_item_applied_keeps_what_the_page_has_no_field_for)
{
    zvm2 dev = rich_config(net_mode_definition::master);
    ASSERT_GT(dev.net_inps().size(), 0u);
    const unsigned devnum = dev.net_inps()[0].devnum(), devpos = dev.net_inps()[0].devpos();
    // A zero address would look the same whether it was kept or wiped.
    ASSERT_NE(devnum, 0u);
    const std::string before = document(dev);
    editor_window w(dev);
    // The page is taken straight from the window without showing its tab, which a master's
    // document keeps shut.
    auto& page = w.page<zvm_net_params_editor>("net_params");
    page.refresh();
    EXPECT_FALSE(page.is_modified());
    // Marked as touched with no field edited, so that the commit applies the item and anything it
    // overwrites shows up in the document.
    page.touch();
    page.commit();
    EXPECT_EQ(dev.net_inps()[0].devnum(), devnum);
    EXPECT_EQ(dev.net_inps()[0].devpos(), devpos);
    EXPECT_EQ(document(dev), before);
}

// Read-only, the page puts a text report in place of the list and its panel. The setting is made
// after the page is built, so the refresh is what switches the two.
TEST(zvm_list_pages, read_only_shows_the_lists_report)
{
    zvm2 dev = rich_config(net_mode_definition::slave);
    for (const char* tab : {"inputs", "net_params"}) {
        SCOPED_TRACE(tab);
        page_driver p(dev, tab);
        p.w.ed->set_readonly(true);
        p.w.ed->refresh();
        EXPECT_FALSE(p.shown(p.find(".expl")));
        EXPECT_TRUE(p.shown(p.find(".view")));
        EXPECT_FALSE(p.find(".view").text().empty());
    }
}

} // namespace

} // namespace list_pages_test
} // namespace zvm_test
